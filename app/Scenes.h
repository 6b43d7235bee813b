#pragma once
// The program's scenes: "Login" and "Lobby" built from their descriptions under assets/Scenes,
// with the link's socket source. "Login" is the player's way in (LoginManager). A first scene
// "Lobby" is a direct start of the table: its controller plays against the scene's emulator, or,
// with the emulator switched off, logs the operator in to the build's server; with autoConnect
// the emulator panel's connect switch is turned as a player would, which seats the player.
#include "platform/core/World.h"
#include "platform/net/WebSocket.h"

struct SceneOptions {
    engine::net::WebSocketFactory sockets;
    // The emulator's connect switch is turned once the table scene is up, as a player would.
    bool autoConnect = true;
    // The table scene's emulator object stays active; off, a direct start reaches the server.
    bool emulator = true;
};

// False (with a log line) when a scene description cannot be read.
bool RegisterScenes(engine::World& world, SceneOptions options);
