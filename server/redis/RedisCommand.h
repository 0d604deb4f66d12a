#pragma once
// RedisCommand: one command for RedisClient: its binary-safe arguments, the keys that route it
// (all in one slot; the first picks the node), and what the client may do when its node goes away.

#include <string>
#include <vector>

namespace server {

class RedisScript;

struct RedisCommand {
    std::vector<std::string> args;
    // The keys it touches, all in one slot: the client refuses (CROSSSLOT) keys of two slots,
    // with one Redis as with a cluster. Empty: any node answers (PING, INFO). A key here need not
    // be among the arguments: WAIT or INFO with a key goes to the node that owns the key's slot.
    std::vector<std::string> keys;
    // Whether running it twice does no harm (reads; SET, HSET, ZADD, EXPIRE, DEL of fixed values),
    // so an answer lost with its node may be asked again of the node that took its slots. A
    // command that was certainly not sent (the connection was refused, or seen closed before
    // sending) is always sent again; one whose answer was lost without that flag comes back Failed.
    bool repeatable = false;
    // How long the server may hold the answer (XREAD BLOCK, BLPOP), in seconds, on top of the
    // client's command timeout.
    double waitSeconds = 0;
    // A script call (RedisClient::scriptCommand): the script to load on a node that lacks it.
    // The script must outlive the call.
    const RedisScript* script = nullptr;
};

}  // namespace server
