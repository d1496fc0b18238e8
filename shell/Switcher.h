#pragma once

#include "Shared.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Opens windows by window code. Knows which windows are children of the frame and which are
// modal dialogs, loads each on first use, places it and shows it.
class Switcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Switcher)
public:
    enum class Kind { Child, Dialog };
    // Builds the window with its initial control settings and runs its load handler.
    using Factory = std::function<QWidget *(Shared &)>;

    explicit Switcher(Shared &shared, QObject *parent = nullptr);

    void registerWindow(qint16 code, Kind kind, Factory factory);

    // Refers to a window: loads it when it is not loaded.
    QWidget *window(qint16 code);
    // The loaded window, or nullptr.
    QWidget *loaded(qint16 code) const;
    template <typename T>
    T *loadedAs(qint16 code) const { return qobject_cast<T *>(loaded(code)); }

    // Unloads (closes) a window; false when it refused, as the editor does when its save
    // question is cancelled. A window that is not loaded counts as unloaded.
    bool unload(qint16 code);

    // Shows a dialog modally at the position given (in pixels), or where it stands;
    // the dialog is unloaded when it closes.
    void showModal(qint16 code, std::optional<QPoint> position = std::nullopt);

    // Variables of a window that outlive its unloads (the calculator's memory).
    template <typename T>
    T &windowState(qint16 code)
    {
        auto &state = states_[code];
        if (!state)
            state = std::make_shared<T>();
        return *static_cast<T *>(state.get());
    }

    // Reads ToWindow (and FromWindow) and opens the window wanted.
    void SwitchWindow();

    // Placements in pixels: the window's top-left for the screen and window sizes given.
    static QPoint centred(const QSize &screen, const QSize &window);
    static QPoint upperThird(const QSize &screen, const QSize &window);

signals:
    // After a window was loaded (its load handler has run).
    void windowLoaded(qint16 code, QWidget *window);

private:
    struct Record {
        Kind kind = Kind::Dialog;
        Factory factory;
        QPointer<QWidget> widget;
    };

    void placeAndShowModal(qint16 code, bool centre);
    void maximiseChild(qint16 code);
    void placeDesignerPanel();
    void openMissingTool();

    Shared &shared_;
    QHash<qint16, Record> records_;
    QHash<qint16, std::shared_ptr<void>> states_;
};
