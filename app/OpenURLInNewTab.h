#pragma once

#include <string>

// The web build's way of opening a page in a new browser tab. This platform opens links with
// engine::Application::OpenURL instead, so these do nothing.
class OpenURLInNewTab {
public:
    OpenURLInNewTab() = delete;

    static void Open(const std::string& /*url*/) {}
    static void Open2(const std::string& /*url*/) {}
    static void OpenURLInNewTabFunc(const std::string& /*str*/) {}
    static void OpenURLInNewTabFunc2(const std::string& /*str*/) {}
};
