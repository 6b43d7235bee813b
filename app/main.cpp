#include "platform/core/Log.h"

int main() {
    engine::Log("> Tolvane");
    return 0;
}
