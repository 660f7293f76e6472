/*
 * Stands between the devices and the server on the loopback and passes each call on, answers it
 * with a 500, closes it before the server sees it or drops the reply. Each device has its own
 * port, random generator and acceptor thread, which starts a thread per connection; that thread
 * reads requests, draws their fates, forwards where due and tells the listener of each exchange.
 * One mutex and one condition variable serve the counts and holds that the Await methods wait on.
 * An upstream port of 0 means the server is down.
 */
#include "FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "HttpMessage.h"

namespace faultload {

namespace {

// How long a forwarded call may wait for the server: far beyond any answer it gives, short
// enough that a server that hangs ends the run rather than stalls it.
constexpr std::chrono::seconds kServerAnswerLimit{30};

const std::string kInjected500 = [] {
    const std::string body =
        R"({"error":{"status":"INTERNAL","message":"injected by the fault proxy"}})";
    return "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}();

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

int Listen(int& port) {
    // Close-on-exec keeps the socket out of programs this process starts, which would otherwise
    // hold the port open.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("fault proxy: no socket");
    }
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("fault proxy: cannot listen on the loopback");
    }
    port = ntohs(address.sin_port);
    return fd;
}

int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const sockaddr_in address = Loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool AsksToClose(const HttpMessage& message) {
    const std::optional<std::string> connection = message.Header("Connection");
    return connection && (*connection == "close" || *connection == "Close");
}

}  // namespace

FaultProxy::FaultProxy(int devices, uint64_t seed, Listener listener)
    : listener_(std::move(listener)) {
    for (int d = 0; d < devices; ++d) {
        auto device = std::make_unique<Device>();
        device->index = d;
        // Each device draws from its own generator, so the fate of its n-th call does not depend
        // on how the devices' threads interleave.
        device->random.seed(seed * 1000003u + static_cast<uint64_t>(d));
        device->listenFd = Listen(device->port);
        devices_.push_back(std::move(device));
    }
    // Threads start only after every port is open: if Listen threw while an acceptor ran,
    // destroying its joinable thread would terminate the process.
    for (auto& device : devices_) {
        Device& own = *device;
        own.acceptor = std::thread([this, &own] { Accept(own); });
    }
}

FaultProxy::~FaultProxy() {
    // Set before the sockets are shut down, so that an acceptor woken by that returns instead of
    // trying again.
    stopping_ = true;
    for (auto& device : devices_) {
        ::shutdown(device->listenFd, SHUT_RDWR);
    }
    // Acceptors are joined first, since they add to connections_, which is walked without the lock
    // below.
    for (auto& device : devices_) {
        device->acceptor.join();
        ::close(device->listenFd);
    }
    {
        // Under the lock, so that a held reply waiting on it cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        for (const int fd : clients_) {
            ::shutdown(fd, SHUT_RDWR);
        }
        changed_.notify_all();
    }
    for (std::thread& connection : connections_) {
        connection.join();
    }
}

std::string FaultProxy::UrlOf(int device) const {
    return "http://127.0.0.1:" + std::to_string(devices_.at(static_cast<size_t>(device))->port);
}

void FaultProxy::SetUpstream(int port) {
    upstream_ = port;
}

void FaultProxy::SetRates(FaultRates rates) {
    std::lock_guard lock(mutex_);
    rates_ = rates;
}

bool FaultProxy::AwaitNoneAtServer(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return atServer_ == 0; });
}

bool FaultProxy::AwaitCallAtServer(const std::string& path, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return pathsAtServer_.count(path) > 0; });
}

void FaultProxy::HoldNextReply(int device, const std::string& path) {
    std::lock_guard lock(mutex_);
    devices_.at(static_cast<size_t>(device))->holdPath = path;
}

bool FaultProxy::AwaitHeld(int device, std::chrono::milliseconds limit) {
    Device& own = *devices_.at(static_cast<size_t>(device));
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&own] { return own.holding; });
}

void FaultProxy::DropHeld(int device) {
    Device& own = *devices_.at(static_cast<size_t>(device));
    {
        std::lock_guard lock(mutex_);
        // Clears a hold not yet met. releaseHeld is set only while a reply is held; left set
        // without one, it would let the next held reply go at once.
        own.holdPath.clear();
        if (own.holding) {
            own.releaseHeld = true;
        }
    }
    changed_.notify_all();
}

// Serve counts a connection out after telling the listener, so when this returns true the
// exchanges of the device's closed connections have been heard.
bool FaultProxy::AwaitDeviceQuiet(int device, std::chrono::milliseconds limit) {
    Device& own = *devices_.at(static_cast<size_t>(device));
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&own] { return own.openConnections == 0; });
}

void FaultProxy::Accept(Device& device) {
    while (!stopping_) {
        const int client = ::accept4(device.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (stopping_) {
                return;
            }
            continue;
        }
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(client);
            return;
        }
        clients_.insert(client);
        ++device.openConnections;
        connections_.emplace_back([this, &device, client] { Serve(device, client); });
    }
}

Fate FaultProxy::Draw(Device& device) {
    std::lock_guard lock(mutex_);
    // One draw against stacked bands: with dropReply 0.08, answer500 0.06 and closeBeforeForward
    // 0.06, a draw of 0.05 drops the reply, 0.10 answers 500, 0.17 closes and 0.50 passes. With
    // all rates 0 each call passes but still uses up a draw.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(device.random);
    if (draw < rates_.dropReply) {
        return Fate::DropReply;
    }
    if (draw < rates_.dropReply + rates_.answer500) {
        return Fate::Answer500;
    }
    if (draw < rates_.dropReply + rates_.answer500 + rates_.closeBeforeForward) {
        return Fate::CloseBeforeForward;
    }
    return Fate::Pass;
}

void FaultProxy::Serve(Device& device, int clientFd) {
    HttpReader reader(clientFd);
    for (;;) {
        const std::optional<HttpMessage> request = reader.Read(std::chrono::hours(1), &stopping_);
        if (!request) {
            break;
        }
        Exchange exchange;
        exchange.device = device.index;
        exchange.arrival = ++arrivals_;
        exchange.path = request->path();
        exchange.requestBody = request->body;
        exchange.fate = Draw(device);
        bool keepAlive = false;
        bool stillAtServer = false;
        switch (exchange.fate) {
            case Fate::CloseBeforeForward:
                break;
            case Fate::Answer500:
                exchange.status = 500;
                exchange.delivered = SendAll(clientFd, kInjected500);
                keepAlive = exchange.delivered && !AsksToClose(*request);
                break;
            case Fate::Pass:
            case Fate::DropReply:
                keepAlive = Forward(device, clientFd, exchange, request->bytes(),
                                    !AsksToClose(*request), stillAtServer);
                break;
        }
        // Told before the call is counted out, at the server or on its connection: whoever waits
        // for those counts to reach zero relies on the listener having heard it.
        Tell(exchange);
        if (stillAtServer) {
            {
                std::lock_guard lock(mutex_);
                --atServer_;
            }
            changed_.notify_all();
        }
        if (!keepAlive) {
            break;
        }
    }
    {
        // Forgotten and closed under one lock: otherwise the destructor could shut down a
        // descriptor number already reused by another socket.
        std::lock_guard lock(mutex_);
        clients_.erase(clientFd);
        ::close(clientFd);
        --device.openConnections;
    }
    changed_.notify_all();
}

bool FaultProxy::Forward(Device& device, int clientFd, Exchange& exchange,
                         const std::string& request, bool keepAlive, bool& stillAtServer) {
    // Read once, as SetUpstream can change it meanwhile. A port of 0 and a failed connection both
    // count as the server being down.
    const int port = upstream_;
    const int server = port == 0 ? -1 : ConnectTo(port);
    if (server < 0) {
        exchange.serverDown = true;
        return false;
    }
    // Counted before a byte goes, so that once none is counted after a kill, nothing the dead
    // server might have taken is still on its way to the suite.
    {
        std::lock_guard lock(mutex_);
        ++atServer_;
    }
    exchange.forwarded = SendAll(server, request);
    {
        std::lock_guard lock(mutex_);
        // Listed only after the attempt to send has ended, so a kill timed by AwaitCallAtServer
        // does not strike while the request is still being written.
        pathsAtServer_.insert(exchange.path);
    }
    changed_.notify_all();
    std::optional<HttpMessage> reply;
    if (exchange.forwarded) {
        HttpReader reader(server);
        reply = reader.Read(kServerAnswerLimit, &stopping_);
    }
    ::close(server);
    {
        std::lock_guard lock(mutex_);
        // Erases one entry by iterator; erasing by path would also drop other devices' calls to
        // the same path.
        pathsAtServer_.erase(pathsAtServer_.find(exchange.path));
        // A call left without an answer stays counted until the listener has heard of it: a
        // kill's reckoning must find it among the calls the kill cut short.
        if (reply) {
            --atServer_;
        } else {
            stillAtServer = true;
        }
    }
    changed_.notify_all();
    if (!reply) {
        return false;
    }
    // Recorded before the reply is held or dropped, so the listener learns what the server
    // answered even when the device does not.
    exchange.status = reply->status();
    exchange.replyBody = reply->body;
    {
        std::unique_lock lock(mutex_);
        // A hold catches one reply and goes before the drawn fate. The wait gives up the mutex, so
        // other calls go on; it ends through DropHeld or the destructor, and in neither case is
        // the reply delivered.
        if (!device.holdPath.empty() && device.holdPath == exchange.path) {
            device.holdPath.clear();
            device.holding = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return device.releaseHeld || stopping_.load(); });
            device.holding = false;
            device.releaseHeld = false;
            exchange.held = true;
            return false;
        }
    }
    // The server has already answered by now; the device sees only a closed connection and cannot
    // tell whether its call took effect.
    if (exchange.fate == Fate::DropReply) {
        return false;
    }
    exchange.delivered = SendAll(clientFd, reply->bytes());
    return exchange.delivered && keepAlive && !AsksToClose(*reply);
}

void FaultProxy::Tell(const Exchange& exchange) {
    if (listener_) {
        // Called without mutex_ held, on the connection's thread, so the listener must cope with
        // calls from several threads at once.
        listener_(exchange);
    }
}

}  // namespace faultload
