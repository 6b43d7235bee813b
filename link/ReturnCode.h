#pragma once
// Numeric result codes that the client and the emulator pass among themselves; none travels in the
// envelope. The names, misspellings included, are the program's own.
struct ReturnCode {
    static constexpr int RERURN_SUCCESS = 0;
    static constexpr int OK = 1;
    static constexpr int Invalid_IP = 20404;
    static constexpr int USERNAME_EMPTY = 20502;
    static constexpr int UserStatusError = 30001;
    static constexpr int UserUpdateError = 30002;
    static constexpr int Duplicated_Account = 30003;
    static constexpr int Invalid_Account = 30004;
    static constexpr int Invalid_Version = 30008;
    static constexpr int Invalid_Token = 30009;
    static constexpr int Max_User = 30010;
    static constexpr int Max_Room_User = 30025;
    static constexpr int Insufficient_Chip = 30006;
    static constexpr int Invalid_Betting_Time = 30007;
    static constexpr int Not_Admine = 30018;
    static constexpr int GiftEmptyError = 30044;
    static constexpr int GiftReceiveError = 30045;
    static constexpr int GiftReceiveLimitTimeError = 30046;
    static constexpr int Mentor_Already_Registed = 30051;
};
