#pragma once
// A certificate authority and a server certificate made at test time, so no key lives in the
// repository. The client trusts `authorityPem` (NetService::AddTrustedCertificate); the loopback
// server presents `chainPem` (its certificate, then the authority's) with `keyPem`.
#include <string>
#include <vector>

namespace testing_support {

struct TestCert {
    std::string authorityPem;
    std::string chainPem;
    std::string keyPem;

    // altNames in the subjectAltName form: "DNS:localhost", "IP:127.0.0.1".
    static TestCert Make(const std::vector<std::string>& altNames = {"DNS:localhost", "IP:127.0.0.1"});
};

} // namespace testing_support
