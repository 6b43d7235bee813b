#pragma once
// The game data that ships with the client: the betting blocks and the shop items, read once at
// start-up from the text assets "Table/tb_Dice_Block" and "Table/tb_Dice_Item" and answered by
// number. The emulator walks every block row (in file order, which its result rules rely on), the
// table and the panels read a block's display text, the shop reads item rows.
//
// The three shipped tables (these two and the message table of GameString) share one row format:
// every element named "Object", at any depth, is a row and its attributes are the columns. Table
// reading is done by TableReader below, which GameString uses too.
//
// Numbers often come from the server, so a lookup of a number that is not in the table answers a
// default and logs a warning rather than failing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"
#include "foundation/OrderedMap.h"
#include "wire/packets/WireEnums.h"

namespace pugi {
class xml_node;
}

// One betting block (key nNo).
struct tbBlock {
    int nNo = 0;
    // Payout multiplier: a winning stake is paid back this many times.
    int nWinTimes = 0;
    // The sum or face the block's winning rule compares with.
    int nValue = 0;
    std::optional<std::string> szExp;
};

// One shop item (key nNo).
struct tbItem {
    int nNo = 0;
    std::optional<std::string> szName;
    ItemType eType{};
    int nAmount = 0;
    ItemUnitType eUnit{};
    int nPrice = 0;
    std::optional<std::string> szItems;
    std::optional<std::string> szExp;
};

// Reads the rows of one table text. A missing integer column reads as 0 and a missing text column
// as none; an integer column that is not a decimal number, or a repeated key, stops the reading
// at that row (the rows before it stay). Malformed XML is logged and the rows that were read
// before the fault are kept. Every failure is logged with the table's name.
class TableReader {
public:
    // The columns of one "Object" element.
    class Row {
    public:
        explicit Row(const pugi::xml_node& node) : m_node(node) {}
        // Throws std::runtime_error when the column is not a decimal integer.
        int Int(const char* column) const;
        std::optional<std::string> Text(const char* column) const;

    private:
        const pugi::xml_node& m_node;
    };

    // Calls `add` for each row in document order; `add` returns false for a repeated key. Returns
    // the number of rows added.
    static int Read(std::string_view text, std::string_view tableName,
                    const std::function<bool(const Row&)>& add);
};

class TableManager : public MonoSingleton<TableManager> {
public:
    // Rows in the order the file lists them.
    OrderedMap<int, tbBlock> m_mapBlock;
    OrderedMap<int, tbItem> m_mapItem;

    // Loads the block table, then the item table. Once per process: later calls do nothing.
    void LoadDataAll();
    bool IsLoaded() const { return m_bLoaded; }

    int GetTbBlockTimes(int nNo) const;
    int GetTbBlockValue(int nNo) const;
    // "-" for a block that is not in the table.
    std::string GetTbBlockExp(int nNo) const;
    int GetTbItemAmount(int nNo) const;
    ItemType GetTbItemType(int nNo) const;
    // An NFT item (Nft_Shop or Nft_Seal); false for a number that is not in the table.
    bool IsTbItemSealed(int nNo) const;
    bool IsTbItemCountable(int nNo) const;

    // Reads one table text into the maps (LoadDataAll uses these; tests feed fixtures).
    void ReadBlockTable(std::string_view text);
    void ReadItemTable(std::string_view text);

private:
    const tbBlock* Block(int nNo) const;
    const tbItem* Item(int nNo) const;
    bool m_bLoaded = false;
};
