#include <gtest/gtest.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/gui/RecordForms.h"

namespace {

class RecordForms : public ::testing::Test, public RecordFormsFixture {};

struct TableForm {
    int table;
    int form;
};

constexpr TableForm kForms[] = {
    {TABLE_HOPS, FORM_HOP_EDITOR},          {TABLE_HOPS, FORM_HOP_PICK},
    {TABLE_HOPS, FORM_HOP_ADD_INVENTORY},   {TABLE_HOPS, FORM_HOP_INVENTORY},
    {TABLE_GRAIN, FORM_GRAIN_EDITOR},       {TABLE_GRAIN, FORM_GRAIN_PICK},
    {TABLE_GRAIN, FORM_GRAIN_CONVERT_PICK}, {TABLE_GRAIN, FORM_GRAIN_ADD_INVENTORY},
    {TABLE_GRAIN, FORM_GRAIN_INVENTORY},    {TABLE_MISC, FORM_MISC_EDITOR},
    {TABLE_MISC, FORM_MISC_PICK},           {TABLE_MISC, FORM_MISC_ADD_INVENTORY},
    {TABLE_MISC, FORM_MISC_INVENTORY},      {TABLE_YEAST, FORM_YEAST},
    {TABLE_YEAST, FORM_YEAST_PICK},         {TABLE_YEAST, FORM_YEAST_ADD_INVENTORY},
    {TABLE_YEAST, FORM_YEAST_INVENTORY},    {TABLE_WATER, FORM_WATER},
    {TABLE_WATER, FORM_WATER_PICK},         {TABLE_SHOP, FORM_SHOP_ITEM},
};

}  // namespace

// The document installs the windows' forms as it defines its schemas: every
// form builds its own page (not the default grid of its whole field list),
// finds every resource it asks for and has a short name.
TEST_F(RecordForms, EveryFormIsRegisteredBuildsItsPageAndFindsItsResources) {
    KResource* resources = VLib::GetResource();
    for (const TableForm& entry : kForms) {
        SCOPED_TRACE(entry.form);
        KData record = NewRecord(entry.table);
        EXPECT_NE(VGetDialogTemplate(record, entry.form), nullptr);
        EXPECT_FALSE(VResourceText(entry.form, K_RES_SHORT_NAME).empty());
        resources->SetRecordMisses(true);
        VPanel* page = OpenPage(record, entry.form);
        resources->SetRecordMisses(false);
        EXPECT_TRUE(resources->GetMisses().empty());
        const int* fields = record.GetTemplateFields(entry.form);
        int shown = 0, listed = 0;
        for (; fields && *fields != 0; ++fields, ++listed)
            shown += VFindControl(page, *fields) != nullptr ? 1 : 0;
        EXPECT_LT(shown, listed) << "a page of its own shows part of the form's fields";
        page->Destroy();
        record.Delete();
    }
}
