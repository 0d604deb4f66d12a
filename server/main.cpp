// hoopflick-matchd: the match server. Reads its options, listens, and runs until SIGINT or SIGTERM.

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <exception>
#include <string>

#include "server/MatchServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"

namespace {

// Every connection is a descriptor: the soft limit goes up to what the system allows.
void raiseDescriptorLimit() {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        // For example, a soft limit of 1024 under a hard limit of 4096 becomes 4096. Going up to
        // the hard limit needs no privilege, and if the call fails the server runs on with the old
        // limit.
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    auto options = matchd::ServerOptions::parse(argc, argv, &error, &help);
    // Help is looked at before options, so asking for the usage text exits 0 whatever parse
    // returned. Bad options exit 2, a failed start or an exception 1.
    if (help) {
        std::fputs(matchd::ServerOptions::usage(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "hoopflick-matchd: %s\n", error.c_str());
        return 2;
    }
    matchd::ServerLog::setVerbose(options->verbose);
    raiseDescriptorLimit();
    try {
        boost::asio::io_context io(1);
        matchd::MatchServer server(io, *options);
        if (!server.start(&error)) {
            std::fprintf(stderr, "hoopflick-matchd: %s\n", error.c_str());
            return 1;
        }
        boost::asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&](const boost::system::error_code&, int) {
            matchd::ServerLog::info("server", "stopping");
            server.stop();
            // Makes run() return without waiting for handlers still queued. The signal set and the
            // server are then destroyed before io, on which both were built.
            io.stop();
        });
        io.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hoopflick-matchd: %s\n", e.what());
        return 1;
    }
    return 0;
}
