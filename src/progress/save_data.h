// Moves the whole progress between devices as one JSON text, the take-over document.
//
// A keyed digest travels with the text. The receiver parses the document out of the server's reply
// and writes it again to check that digest, so the written form is exact: members in a fixed
// order, no white space, and nothing but printable ASCII.
#pragma once

#include <string>
#include <string_view>

namespace SaveData {

inline constexpr char TRANSFER_DATA_KEY[] = "takeover_data";

enum class TransferResultStatus {
  STATUS_SUCCESS = 0,
  STATUS_BROKE_DATA = 1,
  STATUS_NEED_UPDATE = 2,  // the document comes from a newer version of the game
  STATUS_UNKNOWN = 3,
};

// The progress as it is now. The cloud record has the throw distances in Base64.
std::string ToJson(bool is_base64);

// The document, or a reply that holds one, as a development log may show it: the user-stage
// account, whose id signs its owner in, the reply's session key and any code are withheld.
std::string ForLog(std::string_view text);

// Under the take-over key, in 32 lower-case hexadecimal digits.
std::string ComputeHMACMD5(std::string_view text);

// Applies the document in the body of a start reply, if `md5` is its digest. Any result but
// success means that nothing has changed.
TransferResultStatus TransferSaveData(std::string_view json, std::string_view md5);
// The same for a document whose digest has been checked.
TransferResultStatus Transfer(std::string_view text);

}  // namespace SaveData
