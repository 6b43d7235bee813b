#pragma once
// An operation that completes later (a scene or resource load, a request); routines wait on it.
#include <memory>

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    void Complete() {
        isDone = true;
        progress = 1.0f;
    }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
