/*
 * Fills a map from message id to text out of the table asset and answers lookups from it. Start
 * and GetString both trigger the load while bInitialized is false, so callers need no set-up
 * order. Calling ReadTable directly fills the map without setting that flag, so a later lookup
 * still loads the asset.
 */
#include "foundation/GameString.h"

#include <climits>

#include "foundation/TableManager.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace {

// The file writes a line break as a backslash followed by the letter n.
std::string WithLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes before the look-ahead, so a backslash at the very end is copied
        // unchanged. Other escapes also pass through as they stand.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void GameString::Start() {
    if (!bInitialized) LoadGameStringTable();
}

void GameString::LoadGameStringTable() {
    std::optional<std::string> text = engine::Resources::Instance().LoadText(kTablePath);
    if (!text) {
        engine::LogWarning(std::string("Load Fail : ") + kTablePath);
        return;
    }
    // Set before reading: a faulty row stops the reading but does not make later lookups retry.
    bInitialized = true;
    ReadTable(*text);
}

void GameString::ReadTable(std::string_view text) {
    TableReader::Read(text, "tb_gamestring", [this](const TableReader::Row& row) {
        int id = row.Int("nID");
        // A row without szMessage is stored as an empty text, so its lookup answers an empty
        // string, not none.
        return _mapTbGameString.insert(id, WithLineBreaks(row.Text("szMessage").value_or("")));
    });
}

std::optional<std::string> GameString::GetString(eString id) { return GetString(id, 0); }

std::optional<std::string> GameString::GetString(eString id, int k) {
    if (!bInitialized) LoadGameStringTable();
    // The sum is widened first because int overflow would be undefined; a key outside int range
    // answers none. MSG_BUTTON_OK with k = 3 gives 903, the id of MSG_BUTTON_RETRY.
    long long key = static_cast<long long>(id) + k;
    if (key < INT_MIN || key > INT_MAX) return std::nullopt;
    if (const std::string* text = _mapTbGameString.find(static_cast<int>(key))) return *text;
    return std::nullopt;
}
