#pragma once

// The files an editor opened or saved last, newest first, kept between sessions in the user's
// configuration folder (one list per editor).

#include <QString>
#include <QStringList>

namespace editors {

class RecentFiles {
  public:
    static constexpr int Capacity = 8;

    // key names the list, one per editor ("ammosmith").
    explicit RecentFiles(const QString& key);

    QStringList Paths() const;
    // Puts path first, dropping an older entry for the same file and the oldest past Capacity.
    void Add(const QString& path);
    void Remove(const QString& path);

  private:
    void Store(const QStringList& paths) const;

    QString file_;
};

} // namespace editors
