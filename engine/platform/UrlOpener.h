#pragma once

#include <string>
#include <vector>

namespace engine {

// Hands a web, mail or store link to whatever the platform opens links with. The
// application checks the link before it gets here.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the link could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};

// Opens nothing and remembers what it was asked to open: headless runs and tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

// Runs `xdg-open <url>` on the desktop, directly and without a shell, so nothing in the link
// is ever read as a command. Does not wait for the browser.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace engine
