// The fields a list's column chooser offers, for every kind of record the
// document defines: each under a caption of its own, so that a brewer can
// tell apart fields whose columns share a name.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VColumnCaptions.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "support/DocumentExchangeFixture.h"

namespace {

class ColumnChoices : public DocumentExchangeFixture {
protected:
    // Every record kind's offered captions, each caption with the fields it
    // stands for when more than one does.
    void ExpectEveryCaptionOnce() {
        int kinds = 0;
        for (const KSchema* schema : Db().GetSchemas()) {
            std::vector<int> offered;
            schema->GetDefaultColumns(offered);
            if (offered.empty())
                continue;
            ++kinds;
            std::map<wxString, std::vector<int>> fieldsOf;
            // A field without a column name is never listed (a tool's, a form's).
            for (const auto& [id, caption] : VColumnCaptions(*schema, offered))
                if (!caption.empty())
                    fieldsOf[caption.Lower()].push_back(id);
            for (const auto& [caption, ids] : fieldsOf) {
                std::string fields;
                for (int id : ids)
                    fields += " " + std::to_string(id);
                EXPECT_EQ(ids.size(), 1u) << "table " << schema->GetTableId() << " (" << schema->GetName()
                                          << ") offers \"" << caption << "\" for fields" << fields;
            }
        }
        EXPECT_GT(kinds, 10) << "the document's record kinds were looked at";
    }
};

}  // namespace

TEST_F(ColumnChoices, NoChooserOffersTwoFieldsUnderOneCaption) { ExpectEveryCaptionOnce(); }

// Units the brewer switches to can make two captions meet ("OG (Plato)" for
// the gravity shown in Plato and the one always in Plato): they stay apart.
TEST_F(ColumnChoices, NoChooserOffersTwoFieldsUnderOneCaptionInMetricUnitsAndPlato) {
    VSetOptionInt(OPT_UNIT_GRAVITY, UNIT_PLATO);
    VSetOptionInt(OPT_UNIT_VOLUME, UNIT_L);
    VSetOptionInt(OPT_UNIT_WEIGHT, UNIT_KG);
    VSetOptionInt(OPT_UNIT_TEMPERATURE, UNIT_C);
    ExpectEveryCaptionOnce();
}
