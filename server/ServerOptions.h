#pragma once
// ServerOptions: everything hoopflick-matchd is told at start, from its command line and its
// settings file (--settings FILE, a JSON object of the same names without the dashes; the command
// line wins). Every limit the server keeps is here with its default and why. The Redis password
// arrives only in `redis` and goes only to the Redis connection.

#include <optional>
#include <string>

#include "server/RedisUrl.h"

namespace matchd {

struct ServerOptions {
    std::string listenHost = "127.0.0.1";
    int listenPort = 7878;
    RedisUrl redis{"127.0.0.1", 6379, "", "", {}};
    std::string serverId;  // random unless given: the name other servers send pairing notices to
    bool verbose = false;

    // Connections.
    int maxConnections = 10000;   // at once, over all addresses
    int maxPerAddress = 16;       // at once from one address (a household or a LAN behind one NAT)
    double handshakeSeconds = 5;  // to send the opening request and finish the WebSocket handshake
    double idleSeconds = 60;      // a connection neither searching nor in a match, silent this long, is closed
    double pingSeconds = 20;      // a peer that answers no ping this long is gone
    // Messages.
    double messagesPerSecond = 20;      // sustained, per connection; a game sends a few a second at most
    double messageBurst = 40;           // at once
    int floodRefusals = 100;            // refusals in a second that close the connection
    int maxOutboundBytes = 1 << 20;     // waiting for a reader that does not read: then it is closed
    int sendBufferBytes = 64 * 1024;    // the kernel's send buffer of a connection (0: the system's, up to MBs)
    int pictureBudgetBytes = 64 << 20;  // pictures held for searching players, all together

    // Matches.
    double revealSeconds = 1.5;  // the opponent shown on the waiting panel before the start
    // From the start to the game's clock starting on a phone: the matching screen's second, then
    // the camera flight and the start pad (3.0 s at 60 frames a second): about 4 s, with room for
    // slow frames.
    double openingSeconds = 8;
    double matchSeconds = 45;    // the game's clock
    double endSlackSeconds = 3;  // after that, for the last frame's basket to arrive
    double resumeSeconds = 10;   // a dropped game's seat is kept this long
    double pairSeconds = 3;      // the other server of a pairing must take its seat within this
    double retrySeconds = 0.5;   // a waiting ticket tries again with its wider window
    double ticketSeconds = 4;    // a ticket whose server stops renewing it is dropped after this
    double windowStart = 5;      // win-rate points either side at first ...
    double windowGrowth = 10;    // ... and more per second of waiting
    // The fastest cadence in the court soak (2000 throws a court, six frames between throws) is
    // 4 baskets in one second and 10 in ten: a side may score 8 at once and 2 a second after.
    int basketBurst = 8;
    double basketsPerSecond = 2;
    // Redis.
    double redisTimeoutSeconds = 1;  // an answer slower than this: Redis counts as gone
    double redisRetrySeconds = 0.5;
    // On a Redis Cluster: how long a command waits for a slot whose master went away (the cluster
    // promotes its replica within cluster-node-timeout and a second or so) before Redis counts as gone.
    double redisFailoverSeconds = 5;

    // The whole game's length on the server's clock, ms.
    int gameMillis() const { return static_cast<int>((openingSeconds + matchSeconds + endSlackSeconds) * 1000); }

    // Reads the command line (and the settings file it names). nullopt with `error` set when
    // something is malformed (never repeating a password); with `help` set for --help.
    static std::optional<ServerOptions> parse(int argc, char** argv, std::string* error, bool* help);
    static const char* usage();
};

}  // namespace matchd
