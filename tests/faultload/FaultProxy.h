#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace faultload {

// What the proxy does with one call.
enum class Fate {
    Pass,
    // Forwarded and answered by the server, but the device never hears the answer: its
    // connection is closed instead.
    DropReply,
    // Answered "500" by the proxy itself; the server never sees it.
    Answer500,
    // The connection is closed before anything is forwarded.
    CloseBeforeForward,
};

// How often each fault strikes, as a share of the calls (0 to 1, summed at most 1).
struct FaultRates {
    double dropReply = 0.0;
    double answer500 = 0.0;
    double closeBeforeForward = 0.0;
};

// What became of one call that went through the proxy.
struct Exchange {
    int device = 0;
    // The order in which the calls of all devices came in.
    uint64_t arrival = 0;
    std::string path;
    std::string requestBody;
    Fate fate = Fate::Pass;
    // There was no server to forward to (it was down).
    bool serverDown = false;
    bool forwarded = false;
    // The server's answer: its status (0 when none came: the server died under the call) and
    // body.
    int status = 0;
    std::string replyBody;
    // The answer was held for a device that was killed while it waited.
    bool held = false;
    // The device got the answer.
    bool delivered = false;
};

// A TCP proxy between the devices and the server, one loopback port per device, that
// forwards each HTTP call on a fresh connection to wherever the server listens now and, at
// random from a seeded generator per device, swallows replies or faults calls. Every call's
// end is told to the listener, from the proxy's threads.
class FaultProxy {
public:
    using Listener = std::function<void(const Exchange&)>;

    FaultProxy(int devices, uint64_t seed, Listener listener);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // The address device `device` calls.
    std::string UrlOf(int device) const;
    // Where the server listens now; 0 while it is down (every call is closed unforwarded).
    void SetUpstream(int port);
    void SetRates(FaultRates rates);
    // Waits until no forwarded call waits for the server's answer; false after `limit`.
    bool AwaitNoneAtServer(std::chrono::milliseconds limit);
    // Waits until a call of `path` has been forwarded and waits for the server's answer;
    // false after `limit`.
    bool AwaitCallAtServer(const std::string& path, std::chrono::milliseconds limit);

    // The next reply the server gives device `device` to a call of `path` is held, not
    // passed on, until DropHeld: a device killed meanwhile never hears it.
    void HoldNextReply(int device, const std::string& path);
    // Waits until a reply is held for `device`.
    bool AwaitHeld(int device, std::chrono::milliseconds limit);
    // The held reply (or the wish to hold one) is dropped and its connection closed.
    void DropHeld(int device);
    // Waits until no connection of `device` is open; false after `limit`.
    bool AwaitDeviceQuiet(int device, std::chrono::milliseconds limit);

private:
    struct Device {
        int index = 0;
        int listenFd = -1;
        int port = 0;
        std::mt19937_64 random;
        std::string holdPath;  // empty: no reply is to be held
        bool holding = false;
        bool releaseHeld = false;
        int openConnections = 0;
        std::thread acceptor;
    };

    void Accept(Device& device);
    void Serve(Device& device, int clientFd);
    Fate Draw(Device& device);
    // One call on its way to the server and back; false when the connection must close.
    // `stillAtServer`: the call got no answer and is still counted at the server.
    bool Forward(Device& device, int clientFd, Exchange& exchange, const std::string& request,
                 bool keepAlive, bool& stillAtServer);
    void Tell(const Exchange& exchange);

    Listener listener_;
    std::vector<std::unique_ptr<Device>> devices_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> upstream_{0};
    std::atomic<uint64_t> arrivals_{0};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    FaultRates rates_;
    int atServer_ = 0;
    std::multiset<std::string> pathsAtServer_;
    std::set<int> clients_;
    std::list<std::thread> connections_;
};

}  // namespace faultload
