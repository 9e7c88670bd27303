// The stored size of an image against its picture's size at 300 dpi.

#include <gtest/gtest.h>

#include "model/CImageSuper.h"
#include "model/IsImageSizeChanged.h"
#include "platform/imaging/ImageResult.h"

namespace {

TEST(IsImageSizeChanged, ComparesTheSizeAt300DpiOrThePixels)
{
    EXPECT_FALSE(IsImageSizeChanged(nullptr, 1, 2, 300));
    CImageSuper holder;
    ASSERT_EQ(holder.bitmap.Create(150, 75, 24), platform::kImageSuccess);
    EXPECT_FALSE(IsImageSizeChanged(&holder, 300, 150, 150));
    EXPECT_TRUE(IsImageSizeChanged(&holder, 300, 151, 150));
    EXPECT_FALSE(IsImageSizeChanged(&holder, 225, 113, 200));  // 112.5 rounds up
    EXPECT_FALSE(IsImageSizeChanged(&holder, 150, 75, 0));
    EXPECT_TRUE(IsImageSizeChanged(&holder, 300, 150, 0));
}

}  // namespace
