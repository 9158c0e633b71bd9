#pragma once
// Why a save did not reach the disk, in one line for the user, shown under the message
// that the save failed ("測定結果の保存に失敗しました。", "PDFに保存できませんでした。").
#include <string_view>

#include "platform/files/file_bytes.h"

namespace torvenik::results {

inline std::string_view SaveFailureReason(WriteFailure failure) {
    switch (failure) {
        case WriteFailure::kNoSpace:
            return "ディスクに空きがありません。空きを作ってから、もう一度保存してください。";
        case WriteFailure::kNotAllowed:
            return "その場所には書き込めません。別の場所に保存してください。";
        case WriteFailure::kRefusedLink:
            return "共有フォルダーにある他のユーザーのリンクには保存しません。別の名前で保存して"
                   "ください。";
        case WriteFailure::kFolder:
            return "同じ名前のフォルダーがあります。別の名前で保存してください。";
        case WriteFailure::kNone:
        case WriteFailure::kOther:
            break;
    }
    return "ファイルを書き込めませんでした。保存先を確かめてください。";
}

}  // namespace torvenik::results
