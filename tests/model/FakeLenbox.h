#pragma once
// A stand-in for the dimension-entry control with its two properties and its Changed and Error
// events, installed as the control factory for the widget tests.

#include "model/ui/Lenbox.h"

#include <QLineEdit>

class FakeLenbox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double DecimalInches READ DecimalInches WRITE SetDecimalInches)
    Q_PROPERTY(long DimensionType READ DimensionType WRITE SetDimensionType)
public:
    using QLineEdit::QLineEdit;

    double DecimalInches() const { return inches_; }
    // Refused, with the Error event, while `refuses` is set.
    void SetDecimalInches(double inches)
    {
        if (refuses)
            emit Error(380, QStringLiteral("Invalid property value"), int(0x800A017Cu), QStringLiteral("LENBOX"), {}, 0);
        else
            inches_ = inches;
    }
    long DimensionType() const { return type_; }
    void SetDimensionType(long type) { type_ = type; }

    // What a user's edit does: a new value, then the Changed event.
    void Type(double inches)
    {
        inches_ = inches;
        emit Changed();
    }

    bool refuses = false;

signals:
    void Changed();
    void Error(int number, const QString& description, int scode, const QString& source, const QString& helpFile,
               int helpContext);

private:
    double inches_ = 0.0;
    long type_ = 0;
};

// Installs FakeLenbox as the control factory for its lifetime.
class FakeLenboxFactory {
public:
    FakeLenboxFactory();
    ~FakeLenboxFactory();
    FakeLenboxFactory(const FakeLenboxFactory&) = delete;
    FakeLenboxFactory& operator=(const FakeLenboxFactory&) = delete;

    static FakeLenbox& Of(CLenbox& lenbox) { return *static_cast<FakeLenbox*>(lenbox.GetControl()); }

private:
    CLenbox::Factory previous_;
};
