#pragma once

// An open POSIX file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return fd_; }
    // Closes the descriptor held and takes `fd` instead.
    void Reset(int fd)
    {
        Close();
        fd_ = fd;
    }
    bool IsOpen() const { return fd_ >= 0; }
    // Closes now; returns the error number of a failed close (a delayed write
    // error on some file systems), 0 on success.
    int Close();

private:
    int fd_;
};
