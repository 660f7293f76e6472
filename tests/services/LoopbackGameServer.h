#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "server/QuillmereServer.h"
#include "server/ServerLog.h"
#include "server/SqliteStorage.h"

namespace game_server_testing {

// quillmere-server over a SQLite file in `folder` (made for it, and removed with it), on a free
// loopback port, in this process, writing its log lines into `log`. The client tests and the
// sync benchmark both talk to it.
class LoopbackGameServer {
public:
    LoopbackGameServer(std::filesystem::path folder, std::ostream& log)
        : folder_(std::move(folder)), storage_(Prepared(folder_) / "server.sqlite"), log_(log) {
        server::ServerSettings settings;
        settings.port = 0;
        settings.threads = 4;
        server_ = std::make_unique<server::QuillmereServer>(storage_, settings, log_);
        port_ = server_->Start();
    }
    ~LoopbackGameServer() {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    static const std::filesystem::path& Prepared(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path folder_;
    server::SqliteStorage storage_;
    server::ServerLog log_;
    std::unique_ptr<server::QuillmereServer> server_;
    int port_ = 0;
};

}  // namespace game_server_testing
