/*
 * Feeds block, item and string tables to TableManager and GameString, from the shipped assets,
 * from inline XML or from a temporary folder, and checks the lookups and the log. Each test makes
 * its own TestWorld, so the managers start with empty tables. Log prefixes carry the meaning:
 * "###" marks faulty table data, "#" a lookup of an unknown number, and "Load Fail" an asset that
 * could not be read. Where TableFolder is used, it is created before the world, so the managers
 * see the replaced root from their first load.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/GameString.h"
#include "foundation/TableManager.h"
#include "platform/res/Resources.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// Returns the keys in iteration order, unsorted, so comparing the result also checks that the map
// keeps the order of the rows.
std::vector<int> Keys(const OrderedMap<int, tbBlock>& map) {
    std::vector<int> keys;
    for (const auto& [key, row] : map) keys.push_back(key);
    return keys;
}

// Points the resources at an empty folder for the test; the default root comes back after.
class TableFolder {
public:
    TableFolder() {
        std::filesystem::create_directories(dir / "Table");
        engine::Resources::Instance().SetRoot(dir.path());
    }
    // The destructor body runs before dir is destroyed, so the resources no longer point at the
    // folder when it goes.
    ~TableFolder() { engine::Resources::Instance().Reset(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. The Table folder must exist already, which the constructor sees to.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / ("Table/" + name + ".xml")) << text; }

    testing_support::TempDir dir;
};

} // namespace

TEST(TableManager, ShippedTablesAnswerLookups) {
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    TableManager* tables = TableManager::instance();
    tables->LoadDataAll();

    // One row per block the rules name: 11-17, exact sums 4-17, a pair and a triple per face.
    std::vector<int> expected = {11, 12, 13, 14, 15, 16, 17};
    // Keys 21 to 34 stand for the sums 4 to 17, that is key minus 17: block 21 has the value 4, as
    // checked below.
    for (int n = 21; n <= 34; ++n) expected.push_back(n);
    for (int n = 41; n <= 46; ++n) expected.push_back(n);
    for (int n = 51; n <= 56; ++n) expected.push_back(n);
    EXPECT_EQ(Keys(tables->m_mapBlock), expected);
    EXPECT_EQ(tables->GetTbBlockExp(11), "Small");
    EXPECT_EQ(tables->GetTbBlockValue(21), 4);
    EXPECT_GT(tables->GetTbBlockTimes(21), 5);

    EXPECT_EQ(tables->GetTbItemType(81), ItemType::Chipbox);
    EXPECT_EQ(tables->GetTbItemAmount(81), 1000);
    EXPECT_TRUE(tables->IsTbItemSealed(21));
    EXPECT_FALSE(tables->IsTbItemSealed(51));
    EXPECT_TRUE(tables->IsTbItemCountable(51));
    EXPECT_EQ(log.Count("###"), 0);

    // A second load reads nothing again (a repeat would meet every key twice).
    tables->LoadDataAll();
    EXPECT_EQ(tables->m_mapBlock.size(), expected.size());
    EXPECT_EQ(log.Count("###"), 0);

    GameString* strings = GameString::instance();
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK), "OK");
    // The second argument is added to the message id: 900 is OK and 901 is Cancel. An offset of
    // 500 lands on a number without a row and gives nullopt.
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK, 1), "Cancel");
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_EXIT), "Exit");
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_RETRY), "Retry");
    EXPECT_EQ(strings->GetString(eString::NEW_APK), "A new version is available.\nPlease install it.");
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK, 500), std::nullopt);
}

TEST(TableManager, RowsAtAnyDepthInFileOrderWithMissingColumns) {
    testing_support::TestWorld world;
    TableManager* tables = TableManager::instance();
    // Object elements count as rows wherever they are nested, an outer one before those inside it,
    // while Note is passed over, so 99 is absent. The key " +11 " reads as 11: surrounding spaces
    // and a plus sign are accepted.
    tables->ReadBlockTable(R"(<Table>
        <Object nNo="12" nWinTimes="2" nValue="11" szExp="Big" />
        <Group><Object nNo=" +11 " nWinTimes="2" /><Note nNo="99" /></Group>
        <Object nNo="-3"><Object nNo="7" szExp="" /></Object>
      </Table>)");
    EXPECT_EQ(Keys(tables->m_mapBlock), (std::vector<int>{12, 11, -3, 7}));
    // A missing number column reads as 0 and a missing text column as nullopt. The getter turns
    // that nullopt into "", so only an unknown block answers "-".
    EXPECT_EQ(tables->m_mapBlock.at(11).nValue, 0);
    EXPECT_EQ(tables->m_mapBlock.at(11).szExp, std::nullopt);
    EXPECT_EQ(tables->GetTbBlockExp(11), "");
    EXPECT_EQ(tables->GetTbBlockExp(7), "");
    EXPECT_EQ(tables->GetTbBlockExp(13), "-");

    tables->ReadItemTable(R"(<Table><Object nNo="1" eType="2" eUnit="2" /><Object nNo="2" eType="5" nPrice="40" /></Table>)");
    EXPECT_EQ(tables->m_mapItem.at(1).nPrice, 0);
    EXPECT_EQ(tables->m_mapItem.at(1).szName, std::nullopt);
    EXPECT_EQ(tables->m_mapItem.at(2).nPrice, 40);
    EXPECT_TRUE(tables->IsTbItemSealed(1));
    EXPECT_FALSE(tables->IsTbItemSealed(2));
    EXPECT_FALSE(tables->IsTbItemSealed(3));
}

TEST(TableManager, FaultyDataStopsAtTheFaultyRowAndKeepsTheRowsBefore) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> kept;
        const char* logged;
    };
    // Rows are counted from 1 and reading ends at the first fault, so key 3 is not kept in the
    // first two cases. In the cut-off text the ">" inside quotes must not end the tag, or row 1
    // would break. With the root left open both rows are complete and stay, but the fault is still
    // logged.
    const Case cases[] = {
        {"repeated key", R"(<T><Object nNo="1"/><Object nNo="2"/><Object nNo="1"/><Object nNo="3"/></T>)", {1, 2},
         "row 3 repeats a key"},
        {"not a number", R"(<T><Object nNo="1"/><Object nNo="2" nWinTimes="2x"/><Object nNo="3"/></T>)", {1},
         "nWinTimes=\"2x\" is not a decimal integer"},
        {"out of range", R"(<T><Object nNo="1"/><Object nNo="99999999999"/></T>)", {1}, "is not a decimal integer"},
        {"cut short", R"(<T><Object nNo="1" szExp="a>b"/><Object nNo="2"/><Object nNo="3" nWinTi)", {1, 2},
         "malformed XML"},
        {"unclosed root", R"(<T><Object nNo="1"/><Object nNo="2" nWinTimes="4"/>)", {1, 2}, "malformed XML"},
    };
    for (const Case& c : cases) {
        // A new world for each case gives an empty table; otherwise key 1 of the next case would
        // count as a repeat.
        testing_support::TestWorld world;
        testing_support::LogCapture log;
        TableManager* tables = TableManager::instance();
        tables->ReadBlockTable(c.text);
        EXPECT_EQ(Keys(tables->m_mapBlock), c.kept) << c.name;
        EXPECT_TRUE(log.Contains("### Table tb_Dice_Block")) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    testing_support::TestWorld world;
    TableManager::instance()->ReadBlockTable(R"(<T><Object nNo="1"/><Object nNo="2" nWinTimes="4"/>)");
    // The last row before the missing end tag keeps its columns too, not only its key.
    EXPECT_EQ(TableManager::instance()->GetTbBlockTimes(2), 4);
}

TEST(TableManager, UnknownNumbersAnswerADefaultWithAWarning) {
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    TableManager* tables = TableManager::instance();
    tables->ReadBlockTable(R"(<T><Object nNo="11" nWinTimes="2" nValue="10"/></T>)");
    EXPECT_EQ(tables->GetTbBlockTimes(99), 0);
    EXPECT_EQ(tables->GetTbBlockValue(99), 0);
    EXPECT_EQ(tables->GetTbItemAmount(5), 0);
    EXPECT_EQ(tables->GetTbItemType(5), ItemType{});
    EXPECT_FALSE(tables->IsTbItemCountable(5));
    // Each failed lookup logs its own line: two block getters and three item getters were called.
    EXPECT_EQ(log.Count("# TableManager: no block 99 in the table"), 2);
    EXPECT_EQ(log.Count("# TableManager: no item 5 in the table"), 3);
}

TEST(TableManager, MissingAssetsAreLoggedAndLeaveTheTablesEmpty) {
    TableFolder folder;
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    TableManager::instance()->LoadDataAll();
    EXPECT_TRUE(log.Contains("Load Fail : tb_Dice_Block"));
    EXPECT_TRUE(log.Contains("Load Fail : tb_Dice_Item"));
    // The failed load leaves an empty map rather than stopping the program, and lookups answer as
    // for any unknown number.
    EXPECT_TRUE(TableManager::instance()->m_mapBlock.empty());
    EXPECT_EQ(TableManager::instance()->GetTbBlockExp(11), "-");
}

TEST(GameString, LoadsLazilyUntilTheAssetIsThere) {
    TableFolder folder;
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    GameString* strings = GameString::instance();
    world.Frames(1); // the start step tries once
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK), std::nullopt);
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK), std::nullopt);
    // One try from the start step and one from each GetString call make three: a missing asset is
    // tried again on each lookup.
    EXPECT_EQ(log.Count("Load Fail : Table/tb_gamestring"), 3);
    EXPECT_FALSE(strings->bInitialized);

    folder.Write("tb_gamestring", R"(<Table><Object nID="900" szMessage="Fine\nthen \\ done" /></Table>)");
    // Only the two characters \n in the asset become a line break. The doubled backslash comes
    // through still doubled.
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK), "Fine\nthen \\\\ done");
    EXPECT_TRUE(strings->bInitialized);
    EXPECT_EQ(log.Count("Load Fail"), 3);
}

// A missing asset is tried again, but one that loads with a fault is not. Row 1 stays available,
// row 3 is not reached, and the second lookup does not read the table again, so the fault is
// logged once.
TEST(GameString, AFaultyRowEndsLoadingForGood) {
    TableFolder folder;
    folder.Write("tb_gamestring", R"(<T><Object nID="900" szMessage="OK"/><Object nID="900" szMessage="Again"/><Object nID="901" szMessage="Cancel"/></T>)");
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    GameString* strings = GameString::instance();
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_OK), "OK");
    EXPECT_EQ(strings->GetString(eString::MSG_BUTTON_CANCEL), std::nullopt);
    EXPECT_EQ(log.Count("### Table tb_gamestring : row 2 repeats a key"), 1);
}
