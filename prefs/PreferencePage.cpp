/*
 * Builds the captioned frame with the inner frame as its child, so the inner frame is deleted with
 * the page.
 */
#include "prefs/PreferencePage.h"

PreferencePage::PreferencePage(PreferenceContext& context, const QString& objectName,
                               const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), context_(context), inner_(new QWidget(this)) {
    setObjectName(objectName);
    inner_->setObjectName(objectName + QStringLiteral("Inner"));
}
