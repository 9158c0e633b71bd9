#pragma once
// The picture file a desktop portal's Screenshot leaves behind. KDE's portal writes each
// picture it takes into the user's pictures folder (Screenshot_<yyyyMMdd>_<hhmmss>.png)
// and keeps it there, so that a program that takes a picture at every start would fill the
// folder. The program deletes such a file once it has read it, and only a file this rule
// names as made for the request: never a picture the user took.
#include <cstdint>
#include <string>

namespace torvenik {

struct PortalPictureFile {
    std::string folder;        // the folder the file is in, links resolved
    std::string name;          // the file's name
    bool regularFile = false;  // a plain file, not a link, device or folder
    int64_t createdMs = 0;     // when it was made (ms since the epoch)
};

// Whether `file` was made by the desktop for a request sent at `requestSentMs`: a plain
// file in `picturesFolder` (links resolved), named as KDE names its screenshots, and made
// at or after the request was sent.
bool MadeForThisRequest(const PortalPictureFile& file, const std::string& picturesFolder,
                        int64_t requestSentMs);

}  // namespace torvenik
