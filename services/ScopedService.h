#pragma once

#include <memory>
#include <utility>

namespace services {

// Puts a service into the hub for one scope and, when it goes, puts back the one it replaced
// (tests install fakes this way):
//
//     auto owned = std::make_unique<services::ads::FakeAdService>();
//     services::ads::FakeAdService& ads = *owned;
//     services::ScopedService<services::ads::AdService> scope(&services::ServiceHub::SetAds,
//                                                            std::move(owned));
template <class Service>
class ScopedService {
public:
    using Setter = std::unique_ptr<Service> (*)(std::unique_ptr<Service>);

    ScopedService(Setter set, std::unique_ptr<Service> service)
        : set_(set), previous_(set_(std::move(service))) {}
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
    ~ScopedService() { set_(std::move(previous_)); }

private:
    Setter set_;
    std::unique_ptr<Service> previous_;
};

}  // namespace services
