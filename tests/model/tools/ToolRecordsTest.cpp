// A tool's record lives in the document's "Tools" table: what the user typed
// is there after saving and a fresh start.
#include <gtest/gtest.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "support/DocumentFixture.h"

namespace {

using ToolRecords = DocumentFixture;

}  // namespace

// The inner block destroys the first document before the second one opens, so the values read
// later can only come from storage.
TEST_F(ToolRecords, TypedInputsSurviveSaveNowAndAFreshStart) {
    {
        ZYDocument document;
        ASSERT_FALSE(g_startup_failed);
        KData weight(&document.m_db, FindToolRecord(&document.m_db, TOOL_WEIGHT));
        ASSERT_TRUE(weight.ParseField(CONV_WEIGHT_KG, "2", 0));
        KData refractometer(&document.m_db, FindToolRecord(&document.m_db, TOOL_REFRACTOMETER));
        refractometer.SetInt(REFRACT_METHOD, REFRACT_ORIGINAL_GRAVITY);
        // The list must be marked dirty by the new records before SaveNow is called.
        EXPECT_EQ(List(document, TABLE_TOOLS).GetInt(K_LIST_DIRTY), 1) << "a new tool record is saved";
        ASSERT_TRUE(document.Storage().SaveNow());
    }
    ZYDocument fresh;
    ASSERT_FALSE(g_startup_failed);
    KData tools = List(fresh, TABLE_TOOLS);
    ASSERT_EQ(tools.GetItemCount(), 2);
    const KData weight(&fresh.m_db, FindToolRecord(&fresh.m_db, TOOL_WEIGHT));
    // Only the kilograms were typed; the ounces follow from them: 2 kg / 28.3495 g = 70.548.
    EXPECT_NEAR(weight.GetDouble(CONV_WEIGHT_OZ), 70.54794, 1e-4);
    const KData refractometer(&fresh.m_db, FindToolRecord(&fresh.m_db, TOOL_REFRACTOMETER));
    EXPECT_EQ(refractometer.GetInt(REFRACT_METHOD), REFRACT_ORIGINAL_GRAVITY);
    // Looking up a tool makes a record if there is none, so a failed lookup would show as a count
    // above two.
    EXPECT_EQ(tools.GetItemCount(), 2) << "each tool found again, none added";
}
