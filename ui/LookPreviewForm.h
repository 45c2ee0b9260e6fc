#pragma once

#include "catalogue/LookPreview.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace nb::ui {

// The preview of shared looks before they are applied (Looks > Import looks..., Paste look code,
// a look file dropped on the main window or named on the command line): for each character of
// the look what it wears now and what it would wear, with pictures and names, and a box per
// character. Apply hands the ticked characters' looks to the main window's command, so that its
// failures are shown as every command's are; Cancel and Esc change nothing. Modal to the main
// window, which stays painted while it is open.
class TLookPreviewForm : public QDialog
{
    Q_OBJECT

public:
    using ApplyCommand = std::function<void(const Looks&)>;

    // programFolder: where the pictures lie (see LoadPartPicture).
    TLookPreviewForm(std::string programFolder, QWidget* mainWindow);

    void SetApplyCommand(ApplyCommand apply) { m_apply = std::move(apply); }

    // Shows the rows in place of any shown before, `source` (the file's name, or "a look code")
    // in the heading, and brings the window up.
    void Open(std::vector<LookPreviewRow> rows, const QString& source);

    // The looks of the ticked characters, in the rows' order.
    Looks Chosen() const;

    void ApplyClick();

private:
    // Adds the character's box, what it wears now and with the look at a line of the grid (and
    // a note on the next when nothing changes); returns the next free line.
    int AddRow(QGridLayout& grid, int line, const LookPreviewRow& row);
    QWidget* PartsCell(const LookPreviewRow& row, const PreviewPart& head, const PreviewPart& body,
                       const QString& when);
    QLabel* Picture(PartKind kind, const PreviewPart& part, const QString& name);
    void UpdateApplyButton();

    std::string m_programFolder;
    QWidget* m_mainWindow;
    ApplyCommand m_apply;
    std::vector<LookPreviewRow> m_rows;
    std::vector<QCheckBox*> m_boxes;
    bool m_placed = false;
    QLabel* m_heading = nullptr;
    QScrollArea* m_rowArea = nullptr;
    QPushButton* m_applyButton = nullptr;
};

} // namespace nb::ui
