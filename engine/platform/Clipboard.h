#pragma once

#include <string>
#include <vector>

namespace engine {

// Puts text where the player can paste it: the desktop's clipboard in the window, a list in
// headless runs and tests.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the platform would not take the text.
    virtual bool SetText(const std::string& text) = 0;
};

// Keeps every text it was given: headless runs and tests.
class RecordingClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    const std::vector<std::string>& texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
};

}  // namespace engine
