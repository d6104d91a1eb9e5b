// host_sdk.h - the host SDK's declarations as the module and its own tools see them: the
// exports hand out the module's CInfoItem, whose in-place layout the SDK describes.
#pragma once

#include "framework/types.h"

class CInfoItem;
#define QLNRAM_ITEM CInfoItem
#include "include/qlnram.h"
