// Development feedback server: run it, then start the game with
//   --feedback-url http://127.0.0.1:PORT
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <thread>

#include "FeedbackServer.h"

int main(int argc, char** argv) {
    CLI::App app{"Playroom development feedback server"};
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "feedback.sqlite";
    app.add_option("--host", host, "address to listen on")->capture_default_str();
    app.add_option("--port", port, "port to listen on (0 = any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--db", db, "SQLite file the requests are stored in")->capture_default_str();
    // The macro returns from main itself on --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    try {
        // The server keeps a reference to the store, so the store is declared first and destroyed
        // last.
        FeedbackStore store(db);
        FeedbackServer server(store, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // Redirected output is buffered in blocks; flushing makes each line show up at once.
            std::fflush(stdout);
        });
        // Binding comes before the message so that it shows the real port: with --port 0 it prints
        // the one the system chose.
        const int bound = server.bind(host, port);
        if (bound < 0) {
            std::fprintf(stderr, "feedback_server: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        std::printf("feedback_server: listening on http://%s:%d, storing in %s\n", host.c_str(),
                    bound, db.c_str());
        std::fflush(stdout);
        // Ctrl-C and kill stop the server cleanly: a thread waits for them and ends serve().
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Threads inherit the mask of the thread that creates them, so blocking must come before
        // the waiting thread and the server's workers start. Otherwise a signal could reach one of
        // them and end the process by default instead of waking sigwait.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        std::thread([&server, stopSignals] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.stop();
        }).detach();
        return server.serve() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "feedback_server: %s\n", e.what());
        return 1;
    }
}
