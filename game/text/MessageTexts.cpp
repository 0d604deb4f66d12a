/*
 * Holds the wording of the game's questions and upgrade descriptions, one constant table per
 * message with sixteen rows each. A row carries no language mark, so its position alone ties it to
 * a language: code 9 means the tenth row, simplified Chinese. LocalizedText keeps a reference to
 * one table and hands it to pick with the store's code when the component awakes. Adding, removing
 * or moving a language therefore has to be done at the same position in every table here and in
 * kLanguages, together with LanguageCode::kCount.
 */
#include "game/text/MessageTexts.h"

namespace game {

// Rows in language-code order: en, ko, ja, zh-hant, es, ru, pt-br, de, fr, zh-hans, it, th, id, vi,
// hi, tr.

// clang-format off
const MessageTexts::Table MessageTexts::QuitText = {
    "Are you sure you want to close the game?",
    "게임을 종료 하시겠습니까?",
    "ゲームを終了しますか？",
    "要結束遊戲嗎？",
    "¿Estás seguro de que quiere cerrar el juego?",
    "Вы уверены, что хотите закрыть игру?",
    "Tem certeza de que deseja fechar o jogo?",
    "Bist du sicher, dass du das Spiel schließen willst?",
    "Voulez-vous fermer le jeu?",
    "要结束游戏吗？",
    "Vuoi chiudere il gioco?",
    "คุณต้องการ/ปิดเกมหรือไม่?",
    "Apakah anda yakin ingin menutup permainan ini?",
    "Bạn có muốn kết thúc trò chơi không?",
    "क्या आप चाहते है अपना खेल बंद करना निश्चत करे?",
    "Oyunu kapatmak istediğinizden emin misiniz?",
};

// Each row is a question about enjoyment, a line break, then the request for a rating. The break
// is part of the string, so a new translation has to bring its own.
const MessageTexts::Table MessageTexts::ReviewText = {
    "Are you enjoying so far?\nWe ask for your valuable evaluation. ",
    "재미있게 즐기고 계신가요?\n여러분의 소중한 평가를 부탁드립니다.",
    "面白く楽しんでいらっしゃるんでしょうか？\n皆様からの貴重な評価をお願いいたします。",
    "喜歡遊戲嗎？\n請留下珍貴的評論。",
    "¿Has disfrutado hasta ahora?\nTe rogamos que nos envíe una valiosa evaluación.",
    "Вам нравится игра?\nВаша оценка очень важна для нас.",
    "Você está se divertindo?\nPedimos sua avaliação valioso.",
    "Gefällt dir das Spiel bisher?\nWir wissen deine Meinung sehr zu schätzen.",
    "Vous amusez-vous bien ?\nNous aimerions votre précieuse évaluation.",
    "玩得有意思吗？\n恳请您留下宝贵的评价。",
    "Ti piace?\nper favore dacci una recensione.",
    "คุณสนุกสนานไปกับการเล่นหรือไม่?\nได้โปรดให้การประเมินด้วย",
    "Apakah kamu menikmati game ini?\nUlasan darimu pasti akan sangat membantu.",
    "Bạn có thích trò chơi này không?\nChúng tôi mong nhận được ý kiến đánh giá quý báu của các bạn.",
    "क्या आप अब तक आनंद ले रहे हैं?\nहम आपके मूल्यवान मूल्यांकन की मांग करते हैं. ",
    "Şimdiye kadar eğleniyor musunuz?\nDeğerli değerlendirmenizi rica ediyoruz.",
};

// The currency's name is written into each row instead of being inserted at run time, so renaming
// it means editing all sixteen. Code 8, for example, gives the French row with "Pièces d'or". Each
// row states the shortage first and offers the purchase after the line break.
const MessageTexts::Table MessageTexts::LackGoldText = {
    "Not enough Coin.\nWould you like to go and purchase Coin?",
    "코인이 부족합니다.\n코인을 구매하러 이동하시겠습니까?",
    "コインが足りません。\nコイン購入画面に移動しますか?",
    "硬幣不足。\n要前往購買硬幣嗎？",
    "No tiene suficiente Coin.\n¿Le gustaría ir y comprar más Coin?",
    "Недостаточно монета.\nХотите купить больше монета?",
    "Coin não é suficiente.\nDeseja ir para comprar o Coin?",
    "Nicht genügend Münze. \nMöchtest du etwas Münze kaufen gehen?",
    "Pas assez de Pièces d'or.\nVoulez-vous acheter Pièces d'or?",
    "硬币不足。\n需要购买硬币吗？",
    "Non hai abbastanza coniare.\nVuoi acquistarlo?",
    "ไม่พอเหรียญ\nคุณต้องการที่จะไปซื้อเหรียญ?",
    "Tidak cukup Koin.\nApa kamu mau pindah membeli Koin?",
    "Không đủ đồng xu.\nBạn có muốn đi mua thêm vàng đồng xu?",
    "पर्याप्त सिक्के नहीं.\nतुम जाओ और सिक्के की खरीद करना चाहते हैं?",
    "yeterli sikke.\nGidip sikke satın almak istiyorum?",
};

// Follows the two-line pattern of LackGoldText but stays a separate table, because the currency's
// name changes form or article with the language and cannot simply be swapped in. A change to the
// shared wording has to be made in both tables.
const MessageTexts::Table MessageTexts::DiaLackText = {
    "Not enough Diamond.\nWould you like to go and purchase Diamond?",
    "다이아몬드가 부족합니다.\n다이아몬드를 구매하러 이동하시겠습니까?",
    "ダイヤモンドが足りません。\nダイヤモンド購入画面に移動しますか?",
    "鑽石不足。\n要前往購買鑽石嗎？",
    "No tiene suficiente Diamante.\n¿Le gustaría ir y comprar más Diamante?",
    "Недостаточно алмаз.\nХотите купить больше алмаз?",
    "Diamante não é suficiente.\nDeseja ir para comprar o diamante?",
    "Nicht genügend Diamant. \nMöchtest du etwas Diamant kaufen gehen?",
    "Pas assez diamant.\nVoulez-vous acheter diamant?",
    "钻石不足。\n需要购买钻石吗？",
    "Non hai abbastanza diamante.\nVuoi acquistarlo?",
    "ไม่พอทเพชร\nคุณต้องการที่จะไปซื้อทเพชร?",
    "Tidak cukup Diamonds.\nApa kamu mau pindah membeli Diamonds?",
    "Không đủ kim cương.\nBạn có muốn đi mua thêm vàng kim cương?",
    "पर्याप्त हीरा नहीं.\nतुम जाओ और हीरा की खरीद करना चाहते हैं?",
    "yeterli elmaslar.\nGidip elmaslar satın almak istiyorum?",
};

// One-line questions without a line break. The two Chinese scripts have rows of their own: code 3
// gives "要放棄遊戲嗎？" and code 9 gives "要放弃游戏吗？", so an edit to one has to be repeated in the other.
const MessageTexts::Table MessageTexts::ExitText = {
    "Do you want to forfeit the game?",
    "게임을 포기하시겠습니까?",
    "ゲームを終了しますか。",
    "要放棄遊戲嗎？",
    "¿Quieres abandonar el juego?",
    "Хотите закончить игру?",
    "Deseja perder o jogo?",
    "Willst du das Spiel wirklich aufgeben?",
    "Voulez-vous abandonne la partie?",
    "要放弃游戏吗？",
    "Vuoi abbandonare il gioco?",
    "ต้องการ/ยกเลิกเกมนี้/หรือไม่?",
    "Apakah anda ingin kehilangan permainan?",
    "Bạn có muốn từ bỏ trò chơi không?",
    "क्या आप खेल के अधिकार खो देना चाहते है?",
    "Hükmen kaybetmek istiyor musun?",
};

// Names both consequences, giving up the current game and starting again, where ExitText asks
// about leaving it only. The rows are complete sentences and not built from ExitText, so rewording
// one table leaves the other unchanged.
const MessageTexts::Table MessageTexts::RetryText = {
    "Do you want to forfeit and restart the game?",
    "게임을 포기하고 재시작하시겠습니까?",
    "ゲームを終了し、リスタートしますか。",
    "要放棄遊戲重新開始嗎？",
    "¿Quieres abandonar y reiniciar el juego?",
    "Хотите закончить игру и начать заново?",
    "Deseja perder e reiniciar o jogo?",
    "Möchtest du aufgeben und das Spiel neustarten?",
    "Voulez-vous abandonner et redémarrer le jeu ?",
    "要放弃游戏重新开始吗？",
    "Vuoi abbandonare il gioco e ricominciare?",
    "ต้องการ/ยกเลิกเกมนี้/และเริ่มเกมใหม่หรือไม่?",
    "Apakah anda ingin kehilangan dan memulai lagi permainan?",
    "Bạn có muốn từ bỏ và bắt đầu lại trò chơi không?",
    "क्या आप खेल के अधिकार खो देना और फिर से स्थापित करना चाहते है?",
    "Oyunu hükmen kaybedip yeniden başlatmak istiyor musun?",
};

// Short descriptions, not questions, each on a single line. No row states an amount, so the
// wording holds however many balls are added. Code 4 gives the fifth row, "Aumenta el número de
// balones".
const MessageTexts::Table MessageTexts::BallUpText = {
    "Increases number of balls",
    "공 개수 증가",
    "ボール数増加",
    "球數增加",
    "Aumenta el número de balones",
    "Увеличивает количество мячей",
    "Aumenta número de bolas",
    "Erhöht Anzahl der Bälle",
    "Augmente le nombre de ballons",
    "球数增加",
    "Aumenta il numero di palloni",
    "เพิ่มจำนวนบอล",
    "Meningkatkan jumlah bola",
    "Tăng số bóng",
    "गेंदों की संख्या बढ़ता है",
    "Topların sayısını arttırır",
};

// As in BallUpText, no figure appears, so a change to the size of the increase needs no new
// translations. Code 7 gives the eighth row, "Erhöht Randgröße".
const MessageTexts::Table MessageTexts::SizeUpText = {
    "Increases rim size",
    "링 사이즈 증가",
    "リムのサイズ拡大",
    "籃圈尺寸加大",
    "Aumenta el tamaño del aro",
    "Увеличивает размер кольца",
    "Aumenta tamanho de aro de basquete",
    "Erhöht Randgröße",
    "Augmente la taille du panier",
    "篮圈大小增加 ",
    "Aumenta la dimensione del canestro",
    "เพิ่มขนาดห่วงบอล",
    "Meningkatkan ukuran pinggiran keranjang",
    "Tăng kích cỡ rổ",
    "रिम आकार बढ़ता है",
    "Çember genişliğini arttırır",
};

// The rows speak of rewards in general and name no currency, unlike LackGoldText and DiaLackText.
// Code 15 is the last row, Turkish; 16 already lies outside the range LanguageCode::isValid
// accepts.
const MessageTexts::Table MessageTexts::BonusText = {
    "Increases rewards",
    "획득 보상 증가",
    "獲得報酬アップ",
    "獲得獎勵增加",
    "Aumenta las recompensas",
    "Увеличивает награды",
    "Aumenta recompensas",
    "Erhöht Belohnungen",
    "Augmente les récompenses",
    "获得奖励增加",
    "Aumenta i premi",
    "เพิ่มรางวัล",
    "Meningkatkan hadiah",
    "Tăng phần thưởng",
    "रपुरस्कार बढ़ता है",
    "Ödülleri arttırır",
};
// clang-format on

}  // namespace game
