#pragma once
// The secrets check of a whole-program run. Each e2e session, as it ends, looks for every secret
// it declared (the session token it was handed, the QR login's code, the Telegram launch data) in
// everything the program wrote: its log and what it stores (the preferences, files it left), so a
// full e2e run greps its whole log and data for each. A secret found fails the test, naming where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/bridges/HttpManager.h"

namespace testing_support {

// Secrets shorter than this are skipped: they would match ordinary text.
inline constexpr std::size_t kShortestSecret = 6;

// The secrets the program holds at the end of a session: its session token and the launch data.
inline std::vector<std::string> HeldSecrets() {
    std::vector<std::string> secrets{HttpManager::META_TOKEN()};
    if (const DataManager* data = DataManager::Find()) secrets.push_back(data->USER_ACCOUNT);
    return secrets;
}

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `stored`: what the program wrote beside its log, each with the name it is reported under.
inline void ExpectNoSecrets(const std::vector<std::string>& secrets, const std::vector<std::string>& logLines,
                            const std::vector<std::pair<std::string, std::string>>& stored) {
    for (const std::string& secret : secrets) {
        if (secret.size() < kShortestSecret) continue;
        for (const std::string& line : logLines)
            EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in the log: " << line;
        for (const auto& [where, text] : stored)
            EXPECT_EQ(text.find(secret), std::string::npos) << "a secret in " << where;
    }
}

} // namespace testing_support
