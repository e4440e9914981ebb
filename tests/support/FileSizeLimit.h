#pragma once

#include <QtGlobal>

#include <sys/resource.h>

// Limits the size of every file this process writes, as a shell or a service
// manager may, for as long as it lives; a write past the limit then fails
// with EFBIG instead of SIGXFSZ ending the process, as in the app.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set.
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_set = false;
};
