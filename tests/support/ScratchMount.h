#pragma once

// A small tmpfs mounted on a scratch folder for the length of a test: a disk that fills up, or
// one made read-only, on which the program writes. Mounting needs root (CAP_SYS_ADMIN); without
// it the test is skipped with the reason.

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace quorvel::testing {

class ScratchMount {
public:
    explicit ScratchMount(qint64 bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", where(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("a tmpfs can be mounted only by root here: ") + std::strerror(errno);
        }
    }
    ~ScratchMount() {
        if (mounted_) {
            ::umount2(where(), MNT_DETACH);
        }
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Empty when mounted; otherwise why not, for GTEST_SKIP().
    const std::string& whyNot() const { return why_; }
    QString path() const { return folder_.path(); }

    // Fills the disk with a file of its own, then frees `bytes` of it again.
    bool fillLeaving(qint64 bytes) const {
        QFile filler(QDir(path()).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray chunk(64 << 10, 'f');
        while (filler.write(chunk) > 0) {
        }
        return free() < 4096 && filler.resize(std::max<qint64>(0, filler.size() - bytes));
    }

    qint64 free() const {
        struct statvfs s {};
        return ::statvfs(where(), &s) == 0 ? qint64(s.f_bavail) * qint64(s.f_frsize) : 0;
    }

    // From now on every write on the disk is refused (EROFS), even root's.
    bool makeReadOnly() const {
        return ::mount("tmpfs", where(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       nullptr) == 0;
    }

private:
    QTemporaryDir folder_;
    QByteArray where_ = QFile::encodeName(folder_.path());
    bool mounted_ = false;
    std::string why_;

    const char* where() const { return where_.constData(); }
};

}  // namespace quorvel::testing
