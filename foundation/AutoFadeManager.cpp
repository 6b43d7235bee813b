#include "foundation/AutoFadeManager.h"
