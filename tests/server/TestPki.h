#pragma once

#include <filesystem>
#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace testing_server {

// A certificate authority and one server certificate it signed, made fresh
// (new keys) each time: nothing of it is ever committed. The server
// certificate names 127.0.0.1 and localhost. Files are written into `folder`:
// ca.pem (the root a client is told to trust), server-cert.pem, server-key.pem.
class TestPki {
  public:
    explicit TestPki(const std::filesystem::path& folder,
                     const std::string& caName = "PurloCat Test CA");
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    const std::filesystem::path& GetCaFile() const { return caFile; }
    const std::filesystem::path& GetServerCertFile() const { return serverCertFile; }
    const std::filesystem::path& GetServerKeyFile() const { return serverKeyFile; }
    X509* GetServerCertificate() const { return serverCert; }
    EVP_PKEY* GetServerKey() const { return serverKey; }

  private:
    EVP_PKEY* caKey = nullptr;
    X509* caCert = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* serverCert = nullptr;
    std::filesystem::path caFile;
    std::filesystem::path serverCertFile;
    std::filesystem::path serverKeyFile;
};

// A fresh folder under the system's temporary one, removed with the object.
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& GetPath() const { return path; }

  private:
    std::filesystem::path path;
};

}  // namespace testing_server
