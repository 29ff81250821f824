#pragma once

#include "scratch_folder.h"

#include <string>
#include <unistd.h>

// A small file system made in an image file and mounted read-write for the
// life of this object, so that the writer is tried on a file system of a
// given kind whatever /tmp is: FAT (a USB stick) through FUSE (fusefat, as
// root needs no loop device for it), ext4 through a loop device (mount -o
// loop). Needs root.
class DiskImage {
public:
    enum class Kind { Fat, Ext4 };

    explicit DiskImage(Kind kind);
    DiskImage(const DiskImage&) = delete;
    DiskImage& operator=(const DiskImage&) = delete;
    ~DiskImage();

    // False where it could not be made or mounted here.
    bool Mounted() const { return mounted_; }
    // The mounted file system's root folder.
    std::string Folder() const { return scratch_.Name() + "/mounted"; }

private:
    ScratchFolder scratch_{::geteuid(), ::getegid()};
    Kind kind_;
    bool mounted_ = false;
};
