/*
 * Registers one component under four shell hooks when it wakes, and looks up the calls it has
 * kept. Both lookups scan the list by exact name, so an unknown name gives 0 or an empty list.
 */
#include "tests/link/feature/FeatureRecorder.h"

namespace feature_testing {

void FeatureRecorder::Awake() {
    RegisterShellHook<TableHub>(this);
    RegisterShellHook<TableChat>(this);
    RegisterShellHook<PanelMate>(this);
    RegisterShellHook<PanelQrEncode>(this);
}

int FeatureRecorder::Count(std::string_view name) const {
    int count = 0;
    for (const Call& call : calls)
        if (call.name == name) ++count;
    return count;
}

std::vector<wire::Json> FeatureRecorder::Args(std::string_view name) const {
    std::vector<wire::Json> args;
    for (const Call& call : calls)
        if (call.name == name) args.push_back(call.arg);
    return args;
}

} // namespace feature_testing
