#pragma once

#include <cstdint>
#include <memory>

#include "services/store/TestStorePresenter.h"

namespace services::store {

// The test store without a screen: nothing is drawn, and on the frame after the dialog goes
// up the presenter presses Buy itself, on the main thread of the engine that runs.
class HeadlessTestStorePresenter final : public TestStorePresenter {
public:
    HeadlessTestStorePresenter();
    ~HeadlessTestStorePresenter() override;
    HeadlessTestStorePresenter(const HeadlessTestStorePresenter&) = delete;
    HeadlessTestStorePresenter& operator=(const HeadlessTestStorePresenter&) = delete;

    void Show(const Product& product, TestStoreControls& controls) override;
    void Hide() override;

    bool showing() const { return state_->controls != nullptr; }

private:
    struct State {
        TestStoreControls* controls = nullptr;
        uint64_t show = 0;  // which show the posted answer belongs to
    };

    std::shared_ptr<State> state_;
};

}  // namespace services::store
