// Alt-S: the last typed specification after the path in the field.
#include "module/files/file_spec_recall.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

TEST(FileSpecRecall, SpecificationGoesAfterThePathWithTheCaret) {
    PathField field;
    field.fill("C:\\DOCS\\");
    field.placeCaret(0);
    EXPECT_TRUE(recallFileSpec(field, "*.TXT"));
    EXPECT_EQ(field.text(), "C:\\DOCS\\*.TXT");
    EXPECT_EQ(field.caret(), 13) << "after the file specification, to edit it";

    field.fill("C:\\");
    EXPECT_FALSE(recallFileSpec(field, "")) << "none was ever typed";
    EXPECT_EQ(field.text(), "C:\\");
}

} // namespace
} // namespace retka::module
