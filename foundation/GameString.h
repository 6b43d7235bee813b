#pragma once
// The message table: texts by id, read from the text asset "Table/tb_gamestring" on first use. The
// message layer takes its button captions from it (ids 900 to 903).
//
// Loading is lazy: when the manager starts and at every GetString until a load has succeeded, so
// while the asset is missing each lookup tries again (and warns again) and answers none.
#include <optional>
#include <string>

#include "foundation/MonoSingleton.h"
#include "foundation/OrderedMap.h"

// The message ids the program names.
enum class eString : int {
    EXIT_GAME = 100,
    GOOGLE_LOGIN = 101,
    NEW_APK = 102,
    TRY_FAIL = 103,
    MSG_BUTTON_OK = 900,
    MSG_BUTTON_CANCEL = 901,
    MSG_BUTTON_EXIT = 902,
    MSG_BUTTON_RETRY = 903,
};

class GameString : public MonoSingleton<GameString> {
public:
    static constexpr const char* kTablePath = "Table/tb_gamestring";

    OrderedMap<int, std::string> _mapTbGameString;
    bool bInitialized = false;

    // The text of the id, or none when the id is not in the table.
    std::optional<std::string> GetString(eString id);
    // The text of id + k, or none.
    std::optional<std::string> GetString(eString id, int k);
    void LoadGameStringTable();
    // Reads one table text (the load uses it; tests feed fixtures).
    void ReadTable(std::string_view text);

    void Start() override;
};
