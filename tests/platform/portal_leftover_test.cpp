// Which picture file left by the desktop's portal the program may delete: only one made for
// the request, in the pictures folder, named as the desktop names its screenshots.
#include "platform/portal/portal_leftover.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

TEST(PortalLeftover, OnlyTheDesktopsOwnPictureMadeForTheRequestIsOurs) {
    const std::string pictures = "/home/u/Pictures";
    // The request's send time in milliseconds: a picture stamped exactly at it counts as made for
    // the request, while one stamped a millisecond earlier (sent - 1) does not.
    constexpr int64_t sent = 1'700'000'000'000;
    const struct Case {
        const char* name;
        // The folder, the file name, a flag and the picture's time; the flag is false only in the
        // case named "a link", and that file is refused though its name and time qualify.
        PortalPictureFile file;
        bool ours;
    } cases[] = {
        {"KDE's picture for this request",
         {pictures, "Screenshot_20260101_093000.png", true, sent + 400},
         true},
        {"made in the same millisecond",
         {pictures, "Screenshot_20260101_093000.png", true, sent},
         true},
        {"a second one within the second",
         {pictures, "Screenshot_20260101_093000-1.png", true, sent + 1},
         true},
        {"made before the request",
         {pictures, "Screenshot_20260101_093000.png", true, sent - 1},
         false},
        {"another folder",
         {"/home/u/Pictures/old", "Screenshot_20260101_093000.png", true, sent + 1},
         false},
        {"the user's own picture", {pictures, "holiday.png", true, sent + 1}, false},
        {"another desktop's name",
         {pictures, "Screenshot from 2026-01-01 09-30-00.png", true, sent + 1},
         false},
        {"not a PNG", {pictures, "Screenshot_20260101_093000.jpg", true, sent + 1}, false},
        {"letters in the stamp",
         {pictures, "Screenshot_2026010a_093000.png", true, sent + 1},
         false},
        {"a link", {pictures, "Screenshot_20260101_093000.png", false, sent + 1}, false},
    };
    // Every case is checked against the same pictures folder and send time, so only the file's own
    // fields decide.
    for (const Case& c : cases)
        EXPECT_EQ(MadeForThisRequest(c.file, pictures, sent), c.ours) << c.name;
    // With an empty pictures folder, even the first case's file, otherwise ours, is refused.
    EXPECT_FALSE(MadeForThisRequest(cases[0].file, "", sent)) << "no pictures folder known";
}

}  // namespace
}  // namespace torvenik
