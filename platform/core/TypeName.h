#pragma once
// Readable type names ("DataManager", "engine::World") for object names and log lines.
#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

} // namespace engine
