/*
 * Turns the XML text of the two tables into records held in m_mapBlock and m_mapItem, and answers
 * lookups from those maps. LoadDataAll passes each text to its read method, which gives
 * TableReader::Read a callback that fills one record from a Row and inserts it. Read owns the
 * parsed document and decides when to stop; the callback only reports a repeated key or lets a
 * column's exception out. A lookup made before loading finds empty maps and so gives the same
 * defaults as an unknown number.
 */
#include "foundation/TableManager.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Whether the start tag that begins at `from` is closed by the fault's offset `limit` (the parser
// reports a fault at the end of the text on its last character). Quoted attribute values may
// hold '>' and are skipped.
bool StartTagClosedBy(std::string_view text, std::size_t from, std::size_t limit) {
    // Holds the quote character that opened the current value, or 0 outside one, so an apostrophe
    // inside a double-quoted value does not end it. For <Object szExp="a>b" cut off after b, the
    // only '>' is inside quotes and the answer is false.
    char quote = 0;
    for (std::size_t i = from; i < text.size() && i <= limit; ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return true;
        }
    }
    return false;
}

// Steps to the first child, else to the next sibling of the node or of its nearest ancestor that
// has one. With <a><b/></a><c/> the order is a, b, c. The climb ends above the document node, and
// the null node returned there ends the caller's loop.
pugi::xml_node NextInDocument(pugi::xml_node node) {
    if (pugi::xml_node child = node.first_child()) return child;
    for (; node; node = node.parent())
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    return {};
}

} // namespace

// A missing column gives 0, but a column that is present and blank throws, so the two cases stay
// apart. " +12 " is trimmed to "+12" and read as 12.
int TableReader::Row::Int(const char* column) const {
    pugi::xml_attribute attribute = m_node.attribute(column);
    if (!attribute) return 0;
    std::string_view text = Trim(attribute.value());
    std::string_view digits = text;
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12a" stops at the a and throws, and so does a number
    // outside the range of int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error(fmt::format("{}=\"{}\" is not a decimal integer", column, attribute.value()));
    return value;
}

// Copies the value, because the attribute's text belongs to the document, which is destroyed when
// Read returns. An empty attribute gives an empty string, not nullopt.
std::optional<std::string> TableReader::Row::Text(const char* column) const {
    pugi::xml_attribute attribute = m_node.attribute(column);
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

int TableReader::Read(std::string_view text, std::string_view tableName, const std::function<bool(const Row&)>& add) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    const bool complete = static_cast<bool>(parsed);
    if (!complete)
        engine::LogError(fmt::format("### Table {} : malformed XML at offset {} ({}); the rows before it are kept",
                                     tableName, parsed.offset, parsed.description()));

    int added = 0;
    int rowNumber = 0;
    // Document order: depth first, each element before its children.
    for (pugi::xml_node node = document.first_child(); node; node = NextInDocument(node)) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "Object") continue;
        // Counted before the row is tried, so the log gives the one-based number of the failing
        // row. If the third row repeats a key, the log says row 3 and Read returns 2.
        ++rowNumber;
        // After a parse fault the tree holds what was read before it; a row whose start tag the
        // fault cut short has lost columns and is not read.
        if (!complete) {
            std::ptrdiff_t at = node.offset_debug();
            // A negative offset means the parser cannot tell where the node starts, so the row is
            // treated as cut short. Rows come in document order, so reading ends at the first such
            // row.
            if (at < 0 || !StartTagClosedBy(text, static_cast<std::size_t>(at), static_cast<std::size_t>(parsed.offset)))
                break;
        }
        try {
            // The Row refers to this loop's node, so the callback must not keep it after
            // returning.
            if (!add(Row(node))) {
                engine::LogError(fmt::format("### Table {} : row {} repeats a key; reading stopped there", tableName,
                                             rowNumber));
                break;
            }
        } catch (const std::exception& e) {
            engine::LogError(fmt::format("### Table {} : row {} : {}; reading stopped there", tableName, rowNumber,
                                         e.what()));
            break;
        }
        ++added;
    }
    return added;
}

void TableManager::LoadDataAll() {
    if (m_bLoaded) return;
    // Set before any reading, so a table that fails to load is not tried again by a later call.
    m_bLoaded = true;
    const std::pair<const char*, void (TableManager::*)(std::string_view)> tables[] = {
        {"tb_Dice_Block", &TableManager::ReadBlockTable},
        {"tb_Dice_Item", &TableManager::ReadItemTable},
    };
    for (const auto& [name, reader] : tables) {
        std::optional<std::string> text = engine::Resources::Instance().LoadText(std::string("Table/") + name);
        if (!text) {
            engine::LogError(std::string("Load Fail : ") + name);
            // One missing table does not keep the next one from loading.
            continue;
        }
        (this->*reader)(*text);
    }
}

void TableManager::ReadBlockTable(std::string_view text) {
    TableReader::Read(text, "tb_Dice_Block", [this](const TableReader::Row& row) {
        // The record is filled completely before the insert, so a column that throws leaves no
        // partial block in the map.
        tbBlock block;
        block.nNo = row.Int("nNo");
        block.nWinTimes = row.Int("nWinTimes");
        block.nValue = row.Int("nValue");
        block.szExp = row.Text("szExp");
        return m_mapBlock.insert(block.nNo, std::move(block));
    });
}

void TableManager::ReadItemTable(std::string_view text) {
    TableReader::Read(text, "tb_Dice_Item", [this](const TableReader::Row& row) {
        tbItem item;
        item.nNo = row.Int("nNo");
        item.szName = row.Text("szName");
        // The file stores the numeric values of ItemType and ItemUnitType, so renumbering either
        // enum changes the meaning of existing rows.
        item.eType = static_cast<ItemType>(row.Int("eType"));
        item.nAmount = row.Int("nAmount");
        item.eUnit = static_cast<ItemUnitType>(row.Int("eUnit"));
        item.nPrice = row.Int("nPrice");
        item.szItems = row.Text("szItems");
        item.szExp = row.Text("szExp");
        return m_mapItem.insert(item.nNo, std::move(item));
    });
}

// Shared lookup of the getters that warn. The pointer refers to the map's own record, and null
// means the number is unknown.
const tbBlock* TableManager::Block(int nNo) const {
    const tbBlock* block = m_mapBlock.find(nNo);
    if (!block) engine::LogWarning(fmt::format("# TableManager: no block {} in the table", nNo));
    return block;
}

const tbItem* TableManager::Item(int nNo) const {
    const tbItem* item = m_mapItem.find(nNo);
    if (!item) engine::LogWarning(fmt::format("# TableManager: no item {} in the table", nNo));
    return item;
}

// 0 stands both for an unknown block and for a row without the column; only the unknown block logs
// a warning.
int TableManager::GetTbBlockTimes(int nNo) const {
    const tbBlock* block = Block(nNo);
    return block ? block->nWinTimes : 0;
}

int TableManager::GetTbBlockValue(int nNo) const {
    const tbBlock* block = Block(nNo);
    return block ? block->nValue : 0;
}

std::string TableManager::GetTbBlockExp(int nNo) const {
    // Absence is an ordinary answer here ("-"), so it is not warned about.
    const tbBlock* block = m_mapBlock.find(nNo);
    // A block that exists without a szExp column gives an empty text, which keeps it distinct from
    // the "-" of an unknown block.
    return block ? block->szExp.value_or("") : "-";
}

int TableManager::GetTbItemAmount(int nNo) const {
    const tbItem* item = Item(nNo);
    return item ? item->nAmount : 0;
}

ItemType TableManager::GetTbItemType(int nNo) const {
    const tbItem* item = Item(nNo);
    return item ? item->eType : ItemType{};
}

// Compares by enum order, so every type numbered below ChipIn_Only counts as sealed; a new
// ItemType value must be placed with that in mind. It searches the map directly, so an unknown
// number logs no warning.
bool TableManager::IsTbItemSealed(int nNo) const {
    const tbItem* item = m_mapItem.find(nNo);
    return item && static_cast<int>(item->eType) < static_cast<int>(ItemType::ChipIn_Only);
}

bool TableManager::IsTbItemCountable(int nNo) const {
    const tbItem* item = Item(nNo);
    return item && item->eUnit == ItemUnitType::Count;
}
