// The web build's float reading and writing must agree with the standard
// library's: the same value, the same stop, the same error, the same text.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "platform/web/FloatFromChars.hpp"

namespace {

// Runs both readers over the same characters and compares error code, stop position and value, so
// text that is rejected or only partly used is checked as strictly as a clean number.
template <class T>
void expectSameReading(const std::string& text, std::chars_format fmt) {
    // Both start from the same odd value because std::from_chars leaves its output alone when it
    // fails: a reader that stores something on an error then shows up as a difference.
    T ours = T(-7), theirs = T(-7);
    auto a = ball_web::fromChars(text.data(), text.data() + text.size(), ours, fmt);
    auto b = std::from_chars(text.data(), text.data() + text.size(), theirs, fmt);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << "\" format " << int(fmt);
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << "\" format " << int(fmt);
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here; the other reader's result
    // must be NaN too.
    if (theirs != theirs)
        EXPECT_NE(ours, ours) << text;
    else
        EXPECT_EQ(ours, theirs) << '"' << text << "\" format " << int(fmt);
}

template <class T>
void expectSameWriting(T v) {
    // Neither writer ends its text with a zero byte, so the strings are cut at the returned
    // pointers.
    char ours[64], theirs[64];
    auto a = ball_web::toChars(ours, ours + sizeof ours, v);
    auto b = std::to_chars(theirs, theirs + sizeof theirs, v);
    EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr));
}

}  // namespace

TEST(WebFloatChars, ReadsAsTheStandardLibraryDoes) {
    const char* texts[] = {"1.05",      "-0.5",    "3",     "12.",      ".25",      "1e5",   "1E-3", "2.5e+2x",
                           "7e",        "7e+",     "-",     "+1",       " 1",       ".",     "-.5",  "inf",
                           "-Infinity", "infinit", "nan",   "nan(123)", "nan(",     "0x1p3", "1p3",  "ff",
                           "1e40",      "1e-50",   "1e400", "123abc",   "0.000001", "1,5",   ""};
    const std::chars_format formats[] = {std::chars_format::general, std::chars_format::fixed,
                                         std::chars_format::scientific, std::chars_format::hex};
    for (const char* t : texts)
        for (auto fmt : formats) {
            expectSameReading<float>(t, fmt);
            expectSameReading<double>(t, fmt);
        }
}

TEST(WebFloatChars, WritesTheShortestTextAsTheStandardLibraryDoes) {
    for (float v : {0.0f, -0.0f, 1.0f, 1.05f, 0.1f, 100.0f, 1e20f, 1.5e-7f, 123456789.0f, 0.0001f, 3.4028235e38f,
                    1e-45f, -2.5f, 60.0f, 1.0f / 60.0f})
        expectSameWriting(v);
    for (double v : {0.0, 1.05, 0.1, 1e21, 1e22, 5e-324, 1.0 / 3.0, 123456.789, 1e-7}) expectSameWriting(v);
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        float f = std::bit_cast<float>(uint32_t(rng()));
        // Skips NaN (f == f is false) and the infinities, where f - f is NaN rather than 0.
        if (f == f && f - f == 0) expectSameWriting(f);
    }
}
