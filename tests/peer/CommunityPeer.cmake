# The community stand-in: asio, with the framing, cipher and schema of the client's own protocol library.
target_sources(brindle_peer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/CommunityPeer.cpp)
