// Certificates are checked: a server with a certificate nobody signed is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <optional>
#include <thread>

#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/RuntimeTestSupport.h"

namespace {

// A fresh key and a certificate for 127.0.0.1 signed by that same key.
struct SelfSigned {
    // Both members are created before the constructor body runs, which then only fills in and
    // signs the certificate.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

}  // namespace

TEST(HttpClientTls, AnUntrustedCertificateEndsInAnError) {
    enginetest::RuntimeFixture f;
    SelfSigned credentials;
    httplib::SSLServer server(credentials.cert, credentials.key);
    // Set on the server's thread and read only after that thread is joined.
    bool reached = false;
    server.Post("/app/addComment.php", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("ok", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    // Binding before the thread starts gives the port number needed for the address below.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    std::optional<engine::HttpResponse> got;
    engine::HttpClient client({5000, 10000}, f.rt->backend(), f.rt->director(), &f.rt->events());
    client.post("https://127.0.0.1:" + std::to_string(port) + "/app/addComment.php", "comment=x",
                [&](const engine::HttpResponse& r) { got = r; });
    client.waitIdle();
    // The response is looked at only after the client is idle and the director has run one more
    // frame.
    f.rt->director().stepFrame();
    // Stopping makes listen_after_bind return, without which the join would wait forever.
    server.stop();
    serving.join();

    ASSERT_TRUE(got);
    EXPECT_FALSE(got->error.empty());
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(reached) << "no request may be sent over an unverified connection";
}
