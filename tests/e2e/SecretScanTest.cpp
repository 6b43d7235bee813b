// The secrets check every e2e session runs as it ends (tests/support/SecretScan.h) finds a secret
// wherever the program wrote it, and passes over what only looks like one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/SecretScan.h"

namespace {

using testing_support::ExpectNoSecrets;

TEST(SecretScan, FindsADeclaredSecretInTheLogOrInWhatWasStored) {
    const std::vector<std::string> secrets{"tok-5f0c2e9a1b7d", "qid-48213", ""};
    EXPECT_NONFATAL_FAILURE(ExpectNoSecrets(secrets, {"> Login : tok-5f0c2e9a1b7d"}, {}), "in the log");
    EXPECT_NONFATAL_FAILURE(ExpectNoSecrets(secrets, {}, {{"the preferences", R"({"k":"qid-48213"})"}}),
                            "in the preferences");
    // Masked, or no secret at all (an empty one is never looked for).
    ExpectNoSecrets(secrets, {R"(- QrPolling : {"szQid":"***"})", "> Login OK"}, {{"the preferences", "{}"}});
}

} // namespace
