#include "server/QuillmereServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace server {

namespace {

// A device keeps its connection for a whole sync chain and more; let it, instead of closing
// every fifth request.
constexpr size_t kKeepAliveRequests = 1000;

}  // namespace

QuillmereServer::QuillmereServer(ServerStorage& storage, ServerSettings settings, ServerLog& log,
                                 MillisClock clock)
    : settings_(std::move(settings)),
      log_(log),
      sessions_(storage, clock),
      social_(storage, sessions_, clock),
      functions_(storage, clock, log),
      routes_(functions_, sessions_, social_, log, settings_.latestVersion),
      http_(std::make_unique<httplib::Server>()) {
    const size_t threads = settings_.threads > 0 ? static_cast<size_t>(settings_.threads) : 1;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(settings_.maxBodyBytes);
    http_->set_keep_alive_max_count(kKeepAliveRequests);
    // Replies are small and each is awaited: send them at once, not after the peer's ACK.
    http_->set_tcp_nodelay(true);
    // Our own socket options in place of httplib's: SO_REUSEADDR so a restarted server gets its
    // port back at once, but not SO_REUSEPORT, which would let a second server share the port
    // and silently take half the devices. The socket is kept to widen its backlog after Bind.
    http_->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket_ = socket;
    });
    routes_.Install(*http_);
}

QuillmereServer::~QuillmereServer() {
    Stop();
    if (listener_.joinable()) {
        listener_.join();
    }
}

int QuillmereServer::Bind() {
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port(settings_.address);
    } else if (http_->bind_to_port(settings_.address, settings_.port)) {
        port_ = settings_.port;
    } else {
        port_ = -1;
    }
    if (port_ <= 0) {
        throw std::runtime_error("cannot listen on " + settings_.address + ":" +
                                 std::to_string(settings_.port));
    }
    // httplib listens with a backlog of 5; fifty devices connecting at once would have their
    // handshakes dropped and retried a second later. Listening again only widens the queue.
    if (listenSocket_ >= 0) {
        ::listen(listenSocket_, SOMAXCONN);
    }
    log_.Line("listening on " + settings_.address + ":" + std::to_string(port_) + " with " +
              std::to_string(settings_.threads) + " threads");
    return port_;
}

void QuillmereServer::Listen() {
    http_->listen_after_bind();
}

int QuillmereServer::Start() {
    const int port = Bind();
    listener_ = std::thread([this] { Listen(); });
    // Stop only reaches a listener that runs; wait for it, so a Stop right after cannot be lost.
    while (!http_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port;
}

void QuillmereServer::Stop() {
    http_->stop();
}

}  // namespace server
