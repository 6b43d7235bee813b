// The main of every test program: the widget kinds are registered once, as the program does at
// start, so that any test may read scene and template descriptions.
#include <gtest/gtest.h>

#include "platform/ui/WidgetKinds.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::ui::RegisterWidgetKinds();
    return RUN_ALL_TESTS();
}
