#pragma once
// RedisDelivery: what became of commands sent to one node, as far as their sender can tell. It
// decides what may be sent again: a command that surely did not run may always go again.

namespace server {

enum class RedisDelivery {
    Answered,      // every command got its answer
    NotSent,       // nothing reached the node: no connection (refused, timed out, found closed first)
    Lost,          // sent, but the connection failed before every answer came: some may have run
    LoginRefused,  // the node refused the login; nothing was sent
};

}  // namespace server
