#pragma once

#include "arayuz/io/dokuman/dokuman_data.h"

#include <QByteArray>

#include <optional>

// Writes the tables of a document record as an xlsx workbook, one sheet per table: the page-header
// texts in row 0, the table from row 1 coloured from the theme, the summary two rows below it.
// Runs inside the Excel worker on the worker's own copy of the record.
class ExcelOlusturucu {
public:
    explicit ExcelOlusturucu(DokumanData data);

    // The workbook bytes; throws std::runtime_error with the writer's reason when writing fails.
    std::optional<QByteArray> kaydet();

private:
    DokumanData _data;
    int _sayfaSayac = 1;
};
