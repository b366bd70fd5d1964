#pragma once
// Root may read and write every file, so tests of permissions switch the effective user to
// "nobody" while they run. For an ordinary user nothing changes: its permissions already count.
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

constexpr uid_t unprivilegedUser = 65534;

// The user, its group and no supplementary group (root's group would otherwise still grant what
// a folder's group bits allow).
class AsUnprivileged {
public:
    AsUnprivileged() : active(geteuid() == 0) {
        if (!active)
            return;
        groups.resize(size_t(getgroups(0, nullptr)));
        failed = getgroups(int(groups.size()), groups.data()) < 0 || setgroups(0, nullptr) != 0 ||
                 setegid(unprivilegedUser) != 0 || seteuid(unprivilegedUser) != 0;
    }
    ~AsUnprivileged() {
        if (active &&
            (seteuid(0) != 0 || setegid(0) != 0 || setgroups(groups.size(), groups.data()) != 0))
            qFatal("cannot return to the root user");
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;
    bool failed = false;

private:
    bool active;
    std::vector<gid_t> groups;
};

// Gives a file or folder to "nobody" when running as root, so that its own permission bits
// decide what the unprivileged user may do with it. False when that failed.
inline bool giveToUnprivileged(const QString& path) {
    return geteuid() != 0 ||
           chown(QFile::encodeName(path).constData(), unprivilegedUser, unprivilegedUser) == 0;
}
