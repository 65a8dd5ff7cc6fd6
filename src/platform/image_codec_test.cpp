/*
 * Checks that decodeImage judges an image by the size in its header before it decodes any pixels.
 * The helpers build PNG and JPEG headers by hand with whatever size a case wants, while smallPng
 * makes a complete image through encodePng. One table feeds them to decodeImage and compares the
 * exact error text or, for the case that decodes, the resulting size.
 */
#include "platform/image_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::platform {
namespace {

// Writes the lowest `width` bytes of v, highest first: 16000 is 0x3E80, so four bytes give 00 00
// 3E 80. Higher bits are cut off, and width must not exceed 4.
std::string bigEndian(std::uint32_t v, int width) {
    std::string out;
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// The signature and header chunk of a PNG, and no image data after them.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    // 13 is the length of the chunk's data: 4 for the width, 4 for the height and the 5 bytes
    // below. The width thus starts at byte 16 and the height at byte 20, where the decoder's size
    // check reads them.
    out += bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) + bigEndian(height, 4);
    out += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    out += bigEndian(0, 4);                         // the chunk's check sum
    return out;
}

// A JPEG's start, an APP0 segment and a baseline frame header.
std::string jpegHeader(std::uint32_t width, std::uint32_t height) {
    std::string out("\xFF\xD8", 2);
    // A segment's length counts its own two bytes: 2 + 8 + 6 = 16 here, and 2 + 1 + 2 + 2 + 1 + 9
    // = 17 for the frame below.
    out += std::string("\xFF\xE0", 2) + bigEndian(16, 2) + std::string("JFIF\0\x01\x01\0", 8) +
           std::string("\0\x01\0\x01\0\0", 6);
    // The height comes before the width, and each has two bytes, so sizes above 65535 don't fit.
    out += std::string("\xFF\xC0", 2) + bigEndian(17, 2) + std::string("\x08", 1) +
           bigEndian(height, 2) + bigEndian(width, 2) + std::string("\x03", 1) +
           std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
    // The scan's header and the end: what tells a JPEG apart, with no image data between.
    out += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10) + "\xFF\xD9";
    return out;
}

std::string smallPng(int width, int height) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    // encodePng needs exactly width * height * 4 bytes: 24 for 3 x 2.
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x80);
    return encodePng(image);
}

TEST(ImageCodec, TheSizeIsCheckedFromTheHeaderBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        ImageLimits limits;
        std::string error;  // empty: decodes
    } cases[] = {
        {.name = "a PNG claiming 16,000 x 16,000 is refused from its header",
         .bytes = pngHeader(16000, 16000),
         .limits = {},
         .error = "image size 16000 x 16000 is out of range"},
        {.name = "a JPEG frame of 16,000 x 16,000 after another segment",
         .bytes = jpegHeader(16000, 16000),
         .limits = {},
         .error = "image size 16000 x 16000 is out of range"},
        {.name = "a PNG with no width",
         .bytes = pngHeader(0, 5),
         .limits = {},
         .error = "image size 0 x 5 is out of range"},
        {.name = "a width past 2^31 is not read as negative",
         .bytes = pngHeader(0x80000010u, 4),
         .limits = {},
         .error = "image size 2147483664 x 4 is out of range"},
        {.name = "a PNG whose first chunk is not its header",
         .bytes = std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(0, 4) + "IEND" + bigEndian(0, 4) +
                  bigEndian(0, 4),
         .limits = {},
         .error = "image does not decode: no size in its PNG header"},
        {.name = "a real PNG over a lower limit",
         .bytes = smallPng(3, 2),
         .limits = {.maxSide = 2},
         .error = "image size 3 x 2 is out of range"},
        {.name = "a real PNG within the limits decodes",
         .bytes = smallPng(3, 2),
         .limits = {.maxSide = 3},
         .error = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto image = decodeImage(c.bytes, &error, c.limits);
        if (c.error.empty()) {
            ASSERT_TRUE(image.has_value()) << error;
            // The expected size is fixed, so a new case that decodes must also be 3 x 2.
            EXPECT_EQ(image->width, 3);
            EXPECT_EQ(image->height, 2);
            EXPECT_EQ(image->rgba.size(), 3u * 2u * 4u);
        } else {
            EXPECT_FALSE(image.has_value());
            // The hand-made headers have no pixels after them, so reaching the decoder would give
            // a "does not decode" text instead of the size.
            EXPECT_EQ(error, c.error);
        }
    }
}

}  // namespace
}  // namespace qm::platform
