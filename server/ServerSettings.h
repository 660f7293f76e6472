#pragma once

#include <cstddef>
#include <string>

namespace server {

// How the server listens and what it answers with; the command line fills it.
struct ServerSettings {
    // A build setting (QUILLMERE_SERVER_PORT), 47110 unless set.
    static constexpr int kDefaultPort = QUILLMERE_SERVER_PORT;

    // Loopback unless an address is given on purpose.
    std::string address = "127.0.0.1";
    // 0: any free port (the one taken is printed and returned by Bind).
    int port = kDefaultPort;
    // Each kept-alive connection holds a worker while it is open, so this is also how many
    // devices are served at once.
    int threads = 16;
    // Bodies above this are refused with 413 before they are read. A whole profile with every
    // level is under 64 KiB.
    size_t maxBodyBytes = 256 * 1024;
    // The text of "/appVersionCheck/quillmere_android_google.txt": the newest version out.
    std::string latestVersion = QUILLMERE_VERSION;
};

}  // namespace server
