// quillmere-server: the game's own backend. Serves until SIGINT or SIGTERM.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/OpenStorage.h"
#include "server/QuillmereServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/StorageError.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "quillmere-server: " << error << "\n" << server::ServerUsage();
        return 2;
    }
    if (options->help) {
        std::cout << server::ServerUsage();
        return 0;
    }

    // The signals are taken by one thread of our own, which stops the listener; the workers
    // never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A device that hangs up mid-reply must not end the server.
    signal(SIGPIPE, SIG_IGN);

    server::ServerLog log(std::cerr);
    try {
        if (options->db.empty()) {
            std::error_code ignored;
            std::filesystem::create_directories(options->dataFolder, ignored);
            // Profiles are the players' own: the folder is the server user's alone.
            chmod(options->dataFolder.c_str(), S_IRWXU);
        }
        auto storage = server::OpenStorage(options->db, options->dataFolder);
        log.Line("storage: " + server::DescribeStorage(options->db, options->dataFolder));
        server::QuillmereServer app(*storage, options->settings, log);
        const int port = app.Bind();
        std::thread stopper([&app, stopSignals] {
            int received = 0;
            sigwait(&stopSignals, &received);
            app.Stop();
        });
        stopper.detach();
        std::cout << "quillmere-server listening on " << options->settings.address << ":" << port
                  << std::endl;
        app.Listen();
        log.Line("stopped");
    } catch (const server::StorageError& e) {
        std::cerr << "quillmere-server: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quillmere-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
