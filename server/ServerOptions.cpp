/*
 * Turns command-line arguments into server options, and supplies the default data folder and the
 * usage text. Parsing starts from the defaults and goes through the arguments once, left to right,
 * so a repeated flag's last value wins. The first bad argument ends it with an empty result and a
 * message in `error`, which is left untouched on success. Numbers are range-checked here;
 * addresses, paths and the database text are taken as given.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>

namespace server {

namespace {

// The whole text must be the number: from_chars stops at the "x" of "80x", so `end` falls short
// and it is refused. Empty text, a leading space or plus sign, and a value too large for long long
// are refused too.
std::optional<long long> WholeNumber(const std::string& text, long long low, long long high) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::filesystem::path DefaultServerDataFolder() {
    // An empty variable counts as unset. The folder is only named here, not created.
    if (const char* own = std::getenv("QUILLMERE_DATA_HOME"); own != nullptr && *own != '\0') {
        return std::filesystem::path(own) / "server";
    }
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "quillmere" / "server";
    }
    const char* home = std::getenv("HOME");
    // HOME=/home/u gives /home/u/.local/share/quillmere/server; without HOME the path is relative
    // to the working directory.
    return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".local" /
           "share" / "quillmere" / "server";
}

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    options.dataFolder = DefaultServerDataFolder();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Tested before the value check because help takes no value. Parsing goes on, so a bad
        // option after it still fails.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = flag.starts_with("--") ? flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        // The next argument is consumed whatever it looks like: "--port --help" reads "--help" as
        // the port and is refused.
        const std::string& value = args[++i];
        if (flag == "--address") {
            options.settings.address = value;
        } else if (flag == "--port") {
            const auto port = WholeNumber(value, 0, 65535);
            if (!port) {
                error = "--port takes 0..65535";
                return std::nullopt;
            }
            options.settings.port = static_cast<int>(*port);
        } else if (flag == "--threads") {
            const auto threads = WholeNumber(value, 1, 1024);
            if (!threads) {
                error = "--threads takes 1..1024";
                return std::nullopt;
            }
            options.settings.threads = static_cast<int>(*threads);
        } else if (flag == "--max-body-bytes") {
            // The upper bound is 67108864; the message repeats both bounds as text, so change them
            // together.
            const auto bytes = WholeNumber(value, 1024, 64ll * 1024 * 1024);
            if (!bytes) {
                error = "--max-body-bytes takes 1024..67108864";
                return std::nullopt;
            }
            options.settings.maxBodyBytes = static_cast<size_t>(*bytes);
        } else if (flag == "--latest-version") {
            options.settings.latestVersion = value;
        } else if (flag == "--data") {
            options.dataFolder = value;
        } else if (flag == "--db") {
            options.db = value;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    return options;
}

// Only the port and the version are filled in from the code. The other defaults are typed out and
// must be kept in step with the settings. QUILLMERE_VERSION has to be a string literal, since it
// is joined to its neighbours at compile time.
std::string ServerUsage() {
    return std::string(
               "usage: quillmere-server [options]\n"
               "  --address ADDR        listen on ADDR (default 127.0.0.1, loopback only)\n") +
           "  --port N              listen on port N (default " +
           std::to_string(ServerSettings::kDefaultPort) +
           "; 0 picks a free one)\n"
           "  --threads N           worker threads, one per open connection (default 16)\n"
           "  --data DIR            folder of the SQLite file (default: server/ in the game's\n"
           "                        data folder)\n"
           "  --db DB               postgresql://... for PostgreSQL, or a SQLite file's path\n"
           "                        (default DIR/quillmere-server.sqlite)\n"
           "  --latest-version V    the text of the version file (default: this build's\n"
           "                        version, " QUILLMERE_VERSION
           ")\n"
           "  --max-body-bytes N    largest request body taken (default 262144)\n"
           "  --help                this text\n";
}

}  // namespace server
