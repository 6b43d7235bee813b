// Fuzz target: arbitrary text as a request to the emulator, read as ServerManager::Parse reads it:
// the bounded envelope, its "Cmd", and the request record of every command the client sends under
// that name. The record is written back, so every value read is also written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "emulator/EmulRequest.h"
#include "link/Commands.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::SetLogToStderr(false);
        return true;
    }();
    (void)quiet;
    auto request = ReadEmulRequest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!request) return 0;
    std::size_t written = 0;
    ForEachCommand([&]<class C>() {
        if constexpr (IsSentKind(C::kind)) {
            if (request->cmd != C::name) return;
            try {
                written += wire::ToText(ReadEmulRequestRecord<typename C::Request>(request->envelope)).size();
            } catch (const wire::RecordError&) {
                // A request that does not fit its record is left unanswered.
            }
        }
    });
    return written == static_cast<std::size_t>(-1);
}
