#pragma once
// The program's scenes: "Login" and "Lobby" built from their descriptions under assets/Scenes,
// plus what a direct start of the table scene needs: the one-time load (tables, the message
// layer), the link's socket source, and the emulated server answering the table in-process.
#include "platform/core/World.h"
#include "platform/net/WebSocket.h"

struct SceneOptions {
    engine::net::WebSocketFactory sockets;
    // The emulator's connect switch is turned once the table scene is up, as a player would.
    bool autoConnect = true;
};

// False (with a log line) when a scene description cannot be read.
bool RegisterScenes(engine::World& world, SceneOptions options);
